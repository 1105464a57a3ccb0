#pragma once

#include <QString>

#include "plans/templatestore.h"

namespace db {
class Transaction;
}

namespace plans {

// Why a command of the template page does not run. Each has its information
// message (refusalText); None means the command may go on.
enum class TemplateRefusal {
    None,
    NothingToAlter,
    NothingToDelete,
    NothingToDuplicate,
    SystemTemplate,
    BlankName,
    BlankGroup,
};
QString refusalText(TemplateRefusal refusal);

// The lifecycle of the template page on its own transaction: browse (a template
// shown or none, nothing held open) and editing (a new, duplicated or altered
// template, every change pending in the transaction until confirm or cancel).
// Altering locks the template's row, so that two stations never edit one template
// at once and the one that confirms writes over nothing it has not seen.
class TemplateSession {
public:
    explicit TemplateSession(db::Transaction& transaction);

    bool editing() const { return editing_; }
    // The template shown (code 0: none).
    const PlanTemplate& shown() const { return shown_; }
    TemplateStore& store() { return store_; }

    // Shows the template `code` (0 or a missing code: none).
    void select(qint64 code);
    // In browse, ends the read of select() and of whatever else read the shown
    // template in the transaction, so that browsing holds nothing open.
    void finishBrowsing();

    // A new blank template, shown; editing.
    void create();
    // Refusal when nothing is shown or the template is a system one; otherwise locks
    // and reads it again and starts editing. A template gone meanwhile refuses with
    // NothingToAlter and shows none; another station's lock propagates its error.
    TemplateRefusal startAltering();
    // Refusal of deleting what is shown (asked before the confirmation).
    TemplateRefusal refusalToDelete() const;
    // Deletes the template shown and commits; then none is shown. A failure rolls
    // back and propagates (a template gone meanwhile: shown none).
    void remove();
    TemplateRefusal refusalToDuplicate() const;
    // A copy of the template shown, shown; editing.
    void duplicate();
    // Refuses a blank name or group; otherwise stores them, commits, browse, and
    // shows the template again. A database failure leaves everything pending.
    TemplateRefusal confirm(const QString& name, const QString& group);
    // Rolls back and shows the template of the same code again (none for a new one).
    void cancel();

private:
    db::Transaction& transaction_;
    TemplateStore store_;
    PlanTemplate shown_;
    bool editing_ = false;
};

}  // namespace plans
