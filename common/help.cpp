/*
 * Maps windows and their tabs to manual pages and opens them. topics() holds the table, topicFor()
 * picks a row, and openTopic() builds a file URL inside the HELP folder and hands it to
 * openAddress(), which reports its own failures.
 */
#include "help.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "common/messages.h"
#include "common/opener.h"

namespace help {

namespace {

// Builds one table row from Latin-1 literals; the topic pairs the page's file name with its
// anchor.
Entry entry(const char* window, const char* page, const char* file, const char* anchor) {
    return {QString::fromLatin1(window),
            QString::fromLatin1(page),
            {QString::fromLatin1(file), QString::fromLatin1(anchor)}};
}

}  // namespace

const std::vector<Entry>& topics() {
    // Built once, on the first call. A window may have a row with an empty page, for the window as
    // a whole, beside rows for named pages; a named row may repeat the whole-window topic, as
    // TabSheet1 does.
    static const std::vector<Entry> all{
        entry("TfrmMenu", "", "MENU.HTML", "lista"),
        entry("TfrmPaciente", "", "PACIENTE.HTML", "dados"),
        entry("TfrmPaciente", "tabPerfilDoDia", "PERFIL.HTML", "perfil-do-dia"),
        entry("TfrmPaciente", "tabPlanoAlimentacao", "PLANO.HTML", "plano"),
        entry("TfrmPaciente", "tabAcompanhamentoGrafico", "GRAFICO.HTML", "grafico"),
        entry("TfrmPaciente", "tabObservacoes", "PACIENTE.HTML", "observacoes"),
        entry("TfrmGeraData", "", "CONSULTA.HTML", "data"),
        entry("TfrmConfirmaConsulta", "", "FINALIZAR.HTML", "finalizar"),
        entry("TfrmProximaConsulta", "", "FINALIZAR.HTML", "proxima"),
        entry("TfrmFinanceiro", "", "FINALIZAR.HTML", "pagamento"),
        entry("TfrmHistorico", "", "HISTORICO.HTML", "historico"),
        entry("TfrmConfig", "", "CONFIG.HTML", "gerais"),
        entry("TfrmConfig", "TabSheet1", "CONFIG.HTML", "gerais"),
        entry("TfrmConfig", "TabSheet4", "CONFIG.HTML", "campos-extras"),
        entry("TfrmConfig", "TabSheet2", "MODELOS.HTML", "modelos"),
        entry("TfrmLocalizaPlano", "", "MODELOS.HTML", "localizar"),
        entry("TfrmPesquisas", "", "PESQUISAS.HTML", "pesquisas"),
        entry("ReferenceTableWindow", "", "REFERENCIAS.HTML", "tabelas"),
        entry("TfrmBackup", "", "BACKUP.HTML", "copia"),
        entry("TfrmSenha", "", "BACKUP.HTML", "senha"),
        entry("TfrmNews", "", "NOVIDADES.HTML", "novidades"),
        entry("TfrmSobre", "", "SOBRE.HTML", "sobre"),
    };
    return all;
}

Topic topicFor(const QString& window, const QString& page) {
    Topic whole;
    for (const Entry& e : topics()) {
        if (e.window != window) continue;
        // A page's own row wins at once: TfrmPaciente with tabPlanoAlimentacao gives PLANO.HTML
        // with anchor "plano" without reading further rows.
        if (!page.isEmpty() && e.page == page) return e.topic;
        // The window's empty-page row is kept as the fallback; an empty `page` never matches a
        // named row, so it always ends here or with an empty topic.
        if (e.page.isEmpty()) whole = e.topic;
    }
    return whole;
}

Topic contents() {
    return {QStringLiteral("INDEX.HTML"), {}};
}

QString manualFolder() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("HELP"));
}

bool openTopic(const Topic& topic) {
    const QString path = QDir(manualFolder()).filePath(topic.page);
    // Both an empty topic and a missing file get the same message, which names the full path
    // looked for.
    if (topic.isEmpty() || !QFileInfo(path).isFile()) {
        messages().information(QStringLiteral("O Manual do Calyndra não foi encontrado em ") +
                               QDir::toNativeSeparators(path) + QStringLiteral("."));
        return false;
    }
    QUrl url = QUrl::fromLocalFile(path);
    // The anchor becomes the URL fragment, which names the section within the page.
    if (!topic.anchor.isEmpty()) url.setFragment(topic.anchor);
    return openAddress(url);
}

}  // namespace help
