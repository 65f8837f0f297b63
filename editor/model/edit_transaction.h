#pragma once
// One user action's change to the level, bracketed so that it cannot be
// left open: the level as it was is taken when the transaction begins, and
// the step is named and recorded when it ends, however the scope is left.
// An edit that changed nothing records no step. Every edit of the level
// goes through one; the host's brackets are not to be called otherwise.

#include <utility>

#include "editor/model/edit_action.h"
#include "editor/model/view_host.h"

class cEditTransaction {
public:
    cEditTransaction(cViewHost& host, eEditAction action) : host_(&host), action_(action) { host.BeginEdit(); }
    ~cEditTransaction() { End(); }
    cEditTransaction(cEditTransaction&& other) noexcept
        : host_(std::exchange(other.host_, nullptr)), action_(other.action_) {}
    cEditTransaction& operator=(cEditTransaction&&) = delete;
    cEditTransaction(const cEditTransaction&) = delete;
    cEditTransaction& operator=(const cEditTransaction&) = delete;

    // Ends the edit now; the scope's end then does nothing more.
    void End() {
        if (cViewHost* host = std::exchange(host_, nullptr)) host->EndEdit(action_);
    }

private:
    cViewHost* host_;
    eEditAction action_;
};
