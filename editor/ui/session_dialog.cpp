#include "editor/ui/session_dialog.h"

CSessionDialog::CSessionDialog(QWidget* parent) : QDialog(parent) {
    connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
}

QString CSessionDialog::EndText() const {
    const std::string& text = session_ ? session_->EndText() : std::string();
    return text.empty() ? QString("The game has ended.") : QString::fromStdString(text);
}

void CSessionDialog::done(int result) {
    timer_.stop();
    // Whoever is in hears that this machine is gone, unless the game has
    // begun: then it is played.
    if (session_ && (result != Accepted || session_->Phase() != eSessionPhase::Playing)) {
        session_->Leave();
        session_.reset();
        result = Rejected;
    }
    QDialog::done(result);
}
