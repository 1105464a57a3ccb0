/*
 * Pairs each text control of the patient window with its PACIENTES column and with the label used
 * in messages, in the window's order.
 */
#include "patients/profilecolumns.h"

namespace patients {

const std::vector<TextControl>& profileTextControls() {
    // Built once, on the first call, as a function-local static. The reference returned stays
    // valid for the whole run.
    static const std::vector<TextControl> controls = {
        {"txtNome", "PAC_NOM__", "Nome"},
        {"cboCor", "PAC_COR__", "Cor"},
        {"cboSexo", "PAC_SEX__", "Sexo"},
        {"txtObs", "PAC_OBS__", "Observações do Perfil"},
        {"txtEndereco", "PAC_END__", "Endereço"},
        {"txtCidade", "PAC_CID__", "Cidade"},
        {"cboUF", "PAC_EST__", "UF"},
        {"txtBairro", "PAC_BAI__", "Bairro"},
        {"txtCEP", "PAC_CEP__", "CEP"},
        {"txtFone1", "PAC_FON_1", "Fone 1"},
        {"txtFone2", "PAC_FON_2", "Fone 2"},
        {"txtCelular", "PAC_CEL__", "Celular"},
        {"txtEmail", "PAC_EMA__", "E-mail"},
        {"txtConvenio", "PAC_CON__", "Convênio"},
        {"txtAndamento", "PAC_AND__", "Observações"},
    };
    return controls;
}

}  // namespace patients
