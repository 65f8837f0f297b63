// dialog-check: shows one of the editor's dialogs on its own, for a person
// (or a screenshot) to look at and try, and prints what it changed.
//   dialog-check DIALOG [--data DIR]
// DIALOG is one of new-object, moving-structure, turret, random-level,
// select-players, keyboard, mouse, joystick. The definitions come from the data folder
// (default: the build's); the settings are the defaults of a first start;
// two made-up pads stand in for joysticks. Nothing is saved.
#include <QApplication>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "defs/properties.h"
#include "editor/model/angles.h"
#include "editor/ui/moving_structure_dialog.h"
#include "editor/ui/new_object_dialog.h"
#include "editor/ui/random_level_dialog.h"
#include "editor/ui/select_players_dialog.h"
#include "editor/ui/setup_joystick_dialog.h"
#include "editor/ui/setup_keyboard_dialog.h"
#include "editor/ui/setup_mouse_dialog.h"
#include "editor/ui/turret_dialog.h"
#include "input/devices.h"
#include "levels/random_level.h"
#include "platform/headless/headless.h"
#include "services/report.h"
#include "services/settings.h"
#include "world/game_assets.h"
#include "world/game_object.h"
#include "world/moving_structure.h"
#include "world/turret.h"

namespace {

// Goes to stdout when asked for with --help and to stderr after a wrong command line.
constexpr const char* kUsage =
    "usage: dialog-check new-object|moving-structure|turret|random-level|select-players|keyboard|mouse|"
    "joystick [--data DIR]\n"
    "Shows one of the editor's dialogs over the game's definitions (DIR, the built data\n"
    "folder by default) and prints what it changed once it is closed.\n";

// Returns the exit status 2, so that main can end with it directly; a missing data folder or
// definition gives 1 instead.
int Usage() {
    std::fputs(kUsage, stderr);
    return 2;
}

// The first definition of the type in the data folder's definitions.
cProperties* First(const char* type) {
    // Compares without regard to letter case. The definition found still belongs to gDefinitions,
    // and the list is filled only once main has loaded the game assets. Null, after a message,
    // means the caller has to give up.
    for (cList* node = gDefinitions.list; node; node = node->Next()) {
        auto* definition = static_cast<cProperties*>(node);
        if (strcasecmp(definition->type.c_str(), type) == 0) return definition;
    }
    std::fprintf(stderr, "dialog-check: no %s in the definitions\n", type);
    return nullptr;
}

void PrintKeys(const cKeySet& keys) {
    std::printf("keys: left %d, right %d, up %d, down %d, fire %d\n", keys.left, keys.right, keys.up, keys.down,
                keys.fire);
}

}  // namespace

// The command line is checked before Qt starts, so help and usage errors need no display.
// Cancelling a dialog also exits with 0; only the last line printed tells the two outcomes apart.
int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    if (std::strcmp(argv[1], "--help") == 0) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    const std::string dialog = argv[1];
    std::string data = KQ_DEFAULT_DATA;
    // A --data without a folder after it is a usage error, and of several the last one counts.
    // Qt's own options are refused here too, before QApplication could see them.
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--data") == 0 && i + 1 < argc) data = argv[++i];
        else return Usage();
    }

    // Must exist before any dialog is constructed.
    QApplication application(argc, argv);
    // Declared ahead of the dialogs, so it outlives them while they use what it installs.
    platform::HeadlessMachine machine;
    machine.messages.echoToStderr = true;
    machine.Install();
    machine.joysticks.Attach("Gamepad F310", 1, 10);
    machine.joysticks.Attach("Arcade Stick", 2, 4);
    // Slot 0 carries the same name as the first pad attached above, so the joystick dialog starts
    // from a slot that is already assigned.
    gSettings.joystickSlots[0].name = "Gamepad F310";
    // The identity has to be given a value before it can be filled.
    gInput.joystickIdentity[0].emplace();
    gInput.joystickIdentity[0]->fill(1);

    int result = 0;
    // Only these four dialogs work on definitions or the objects made from them. The others run
    // without a data folder, and for them --data is accepted but not used.
    if (dialog == "new-object" || dialog == "moving-structure" || dialog == "turret" || dialog == "random-level") {
        // LoadGameAssets is given no path, so the data folder is made the current directory first.
        if (chdir(data.c_str()) != 0) {
            std::fprintf(stderr, "dialog-check: no data folder %s\n", data.c_str());
            return 1;
        }
        EndOnFailure(LoadGameAssets());
    }
    if (dialog == "new-object") {
        CNewObject window(nullptr);
        result = window.exec();
        // There is no object when the dialog closes without creating one, and then no position is
        // printed.
        if (window.Created()) std::printf("created at %d, %d\n", window.Created()->x, window.Created()->y);
    } else if (dialog == "moving-structure") {
        cProperties* type = First("MOVING STRUCTURE");
        if (!type) return 1;
        // The dialog edits this local object through a reference, so its speed can be read after
        // the window closes. It is printed after a cancel as well, which shows whether cancelling
        // left it alone. The turret below works the same way.
        cMovingStructure structure(280, 240, type);
        CMstructDlg window(structure, nullptr);
        result = window.exec();
        std::printf("speed %d\n", structure.speed);
    } else if (dialog == "turret") {
        cProperties* type = First("TURRET");
        if (!type) return 1;
        cTurret turret(280, 240, type);
        CTurretDlg window(turret, nullptr);
        result = window.exec();
        // The angles are stored in the game's own units and converted to degrees for printing.
        std::printf("sweep %d to %d degrees, armour %d, speed %d, delay %d ticks\n",
                    AngleToDegrees(turret.rotationStart), AngleToDegrees(turret.rotationEnd), turret.armour,
                    turret.rotationSpeed.ToInt(), turret.fireDelay);
    } else if (dialog == "random-level") {
        CRandomProps window(gRandomLevelProperties, nullptr);
        result = window.exec();
        const cRandomLevelProperties& p = gRandomLevelProperties;
        std::printf("platform %d, on %d, between %d, any %d, under %d\n", p.platform, p.on, p.between, p.any,
                    p.under);
        // Definitions that are never placed at random are left out of the list.
        for (cList* node = gDefinitions.list; node; node = node->Next()) {
            const auto* definition = static_cast<const cProperties*>(node);
            if (definition->placement != kPlaceNever)
                std::printf("%s %s: %d\n", definition->type.c_str(), definition->name.c_str(), definition->occurrence);
        }
    } else if (dialog == "select-players") {
        // This dialog gets the whole settings, so both the participants and all key sets are
        // printed.
        CSelectPlayers window(gSettings, nullptr);
        result = window.exec();
        for (int i = 0; i < kParticipants; ++i)
            std::printf("%d %s %s\n", i + 1, gSettings.playerSelected[i] ? "[x]" : "[ ]", gSettings.playerNames[i].c_str());
        for (const cKeySet& keys : gSettings.keySets) PrintKeys(keys);
    } else if (dialog == "keyboard") {
        // Only the first key set is edited and printed.
        CSetupKeyboard window(gSettings.keySets[0], nullptr);
        result = window.exec();
        PrintKeys(gSettings.keySets[0]);
    } else if (dialog == "mouse") {
        CSetupMouse window(gSettings.mouseReverse, nullptr);
        result = window.exec();
        std::printf("mouse reverse %d\n", gSettings.mouseReverse ? 1 : 0);
    } else if (dialog == "joystick") {
        CSetupJoystick window(gSettings.joystickSlots[0], gInput.joystickIdentity[0], nullptr);
        result = window.exec();
        const cJoystickSlot& slot = gSettings.joystickSlots[0];
        std::printf("joystick \"%s\", fire %d, jetpack %d, mine %d\n", slot.name.c_str(), slot.fire, slot.jetpack,
                    slot.mine);
    } else {
        // An unknown dialog name is noticed only here, after the machine is set up but without any
        // data having been loaded.
        return Usage();
    }
    std::printf("%s\n", result == QDialog::Accepted ? "accepted" : "cancelled");
    return 0;
}
