/*
 * Drives the template page through browse and editing on one transaction. select reads a template
 * and finishBrowsing commits that read. create, duplicate and startAltering enter editing, whose
 * pending writes end with confirm (commit) or cancel (rollback). remove commits at once without
 * entering editing. Callers ask the refusal functions first, and refusalText turns their answers
 * into messages.
 */
#include "plans/templatesession.h"

#include "db/editlock.h"
#include "db/transaction.h"

namespace plans {

QString refusalText(TemplateRefusal refusal) {
    switch (refusal) {
        case TemplateRefusal::None:
            return {};
        case TemplateRefusal::NothingToAlter:
            return QStringLiteral("Não Existe um Plano Selecionado para Alterar.");
        case TemplateRefusal::NothingToDelete:
            return QStringLiteral("Não Existe um Plano Selecionado para Excluir.");
        case TemplateRefusal::NothingToDuplicate:
            return QStringLiteral("Não Existe um Plano Selecionado para Duplicar.");
        case TemplateRefusal::SystemTemplate:
            // The same words when altering: the refusal is one and the same.
            return QStringLiteral("Impossível excluir um Plano Padrão do Sistema.");
        case TemplateRefusal::BlankName:
            return QStringLiteral("Nome do Plano Inválido ou não Informado.");
        case TemplateRefusal::BlankGroup:
            return QStringLiteral("Grupo do Plano Inválido ou não Informado.");
    }
    return {};
}

TemplateSession::TemplateSession(db::Transaction& transaction)
    : transaction_(transaction), store_(transaction) {}

void TemplateSession::select(qint64 code) {
    // Code 0 skips the query. A code with no row also yields an empty template, because
    // TemplateStore::read returns one.
    shown_ = code == 0 ? PlanTemplate{} : store_.read(code);
}

void TemplateSession::finishBrowsing() {
    // A commit while editing would make the pending changes permanent. So only browse commits
    // here, and only when the transaction is open.
    if (!editing_ && transaction_.isActive()) transaction_.commit();
}

void TemplateSession::create() {
    const qint64 code = store_.insertBlank();
    editing_ = true;
    select(code);
}

TemplateRefusal TemplateSession::startAltering() {
    if (!shown_.exists()) return TemplateRefusal::NothingToAlter;
    // Both tests use the template read earlier, so a refusal here takes no lock.
    if (shown_.isSystem()) return TemplateRefusal::SystemTemplate;
    try {
        shown_ = store_.lockAndRead(shown_.code);
    } catch (const db::RowDeleted&) {
        transaction_.forceRollback();
        shown_ = {};
        return TemplateRefusal::NothingToAlter;
    } catch (...) {
        transaction_.forceRollback();
        throw;
    }
    // The row was read again under the lock, so its system flag may differ from the one tested
    // above.
    if (shown_.isSystem()) {  // made a system template meanwhile
        transaction_.forceRollback();
        return TemplateRefusal::SystemTemplate;
    }
    editing_ = true;
    return TemplateRefusal::None;
}

TemplateRefusal TemplateSession::refusalToDelete() const {
    if (!shown_.exists()) return TemplateRefusal::NothingToDelete;
    if (shown_.isSystem()) return TemplateRefusal::SystemTemplate;
    return TemplateRefusal::None;
}

// The system test is the caller's job, through refusalToDelete. remove itself does not repeat it.
void TemplateSession::remove() {
    try {
        store_.remove(shown_.code);
        transaction_.commit();
    } catch (const db::RowDeleted&) {
        transaction_.forceRollback();
        shown_ = {};
        throw;
    } catch (...) {
        transaction_.forceRollback();
        throw;
    }
    shown_ = {};
}

TemplateRefusal TemplateSession::refusalToDuplicate() const {
    return shown_.exists() ? TemplateRefusal::None : TemplateRefusal::NothingToDuplicate;
}

void TemplateSession::duplicate() {
    const qint64 copy = store_.duplicate(shown_.code);
    editing_ = true;
    select(copy);
}

TemplateRefusal TemplateSession::confirm(const QString& name, const QString& group) {
    // Both checks run before any write, so a refusal leaves editing and the transaction as they
    // were.
    if (name.trimmed().isEmpty()) return TemplateRefusal::BlankName;
    if (group.trimmed().isEmpty()) return TemplateRefusal::BlankGroup;
    store_.save(shown_.code, name, group);
    transaction_.commit();
    editing_ = false;
    // The saved template is read again after the commit, and finishBrowsing then commits that
    // read, so browse holds nothing open.
    select(shown_.code);
    finishBrowsing();
    return TemplateRefusal::None;
}

void TemplateSession::cancel() {
    transaction_.forceRollback();
    editing_ = false;
    // The rollback removes the row of a created or duplicated template, so select shows none; an
    // altered template shows as it was before editing.
    select(shown_.code);
    finishBrowsing();
}

}  // namespace plans
