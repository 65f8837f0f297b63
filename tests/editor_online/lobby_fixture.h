#pragma once
// The lobby's windows over sessions of their own: every session this test
// program begins listens at or joins 127.0.0.1 through ENet, with players
// the test chooses in place of the settings', and no router is asked. The
// dialogs poll their sessions from their timers while a test waits, so a
// host's dialog and a client's talk to each other inside one process.

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <string>
#include <vector>

#include "editor/ui/online_makers.h"
#include "tests/editor_ui/dialog_test.h"
#include "tests/editor_ui/editor_fixture.h"

class LobbyTest : public EditorTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Waits, the windows' events running, until done or 5 seconds passed.
    static bool Becomes(const std::function<bool()>& done, int ms = 5000) { return QTest::qWaitFor(done, ms); }
    // Presses a key on the widget, as a person does.
    static void Press(QWidget& widget, Qt::Key key) { QTest::keyClick(&widget, key); }

    // What a dialog's slot list offers and chose, and a read-only slot's text.
    static std::string Chosen(QComboBox& choice) { return choice.currentText().toStdString(); }
    static std::string Text(QLabel& label) { return label.text().toStdString(); }

public:
    // The players the sessions begun from now on bring, at the host and at
    // a machine that joins.
    std::vector<cParticipantSetup> hostPlayers;
    std::vector<cParticipantSetup> joinPlayers;
    // The version a joining machine runs.
    std::string joinVersion = "1.0";
    // Where the LAN search asks: none, or a responder of the test's.
    std::vector<platform::net::Address> lanTargets;
    // The level file hosted.
    std::string levelPath;
};

inline cParticipantSetup Keys(int set, const char* name) { return {set, eControllerKind::Keyboard, name}; }
inline cParticipantSetup Mouse(const char* name) { return {3, eControllerKind::Mouse, name}; }
inline cParticipantSetup Pad(int pad, const char* name) { return {4 + pad, eControllerKind::Joystick, name}; }
