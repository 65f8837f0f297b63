#pragma once
// A pad works a dialog as the keys do, so that nobody on the couch needs
// the keyboard: the D-pad moves between the choices (left and right go
// through the entries of a list), A picks the choice that has the focus
// (a list's dialog takes its default button), B goes back as Escape does.
// It acts on whichever dialog is in front, so a dialog opened from this one
// is worked the same way.

#include <QObject>
#include <QTimer>

class QDialog;

class CPadNavigation : public QObject {
    Q_OBJECT
public:
    // A child of the dialog; looks at the pads while the dialog lives.
    explicit CPadNavigation(QDialog& dialog);
    // Reads the pads once and acts on the buttons pressed since the last
    // reading; the timer calls it.
    void Poll();

private:
    QDialog& dialog_;
    QTimer timer_;
    bool polling_ = false;  // a message box a reading shows must not read again
};
