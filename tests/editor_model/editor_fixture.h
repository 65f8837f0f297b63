#pragma once
// A small world with the editor in it: the world tests' two layers, a few
// definitions of the kinds the editor treats apart, the editor's hooks
// installed, and a view whose window records what the rules ask of it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/shapes.h"
#include "display/display_device.h"
#include "editor/model/context_menu.h"
#include "editor/model/editable_waypoint.h"
#include "editor/model/editor_model.h"
#include "editor/model/handle_set.h"
#include "editor/model/level_view.h"
#include "editor/model/rubber_band.h"
#include "editor/model/view_host.h"
#include "tests/world/world_fixture.h"
#include "world/activation.h"
#include "world/moving_structure.h"
#include "world/turret.h"

// Writes down every call, one short text each.
class cRecordingHost : public cViewHost {
public:
    void Repaint() override { calls.push_back("repaint"); }
    void ConfineCursor() override { calls.push_back("confine"); }
    void FreeCursor() override { calls.push_back("free"); }
    void MoveCursorTo(cWindowPoint p) override {
        cursor = p;
        calls.push_back("cursor " + std::to_string(p.x) + "," + std::to_string(p.y));
    }
    void RepeatPointer() override {
        calls.push_back("pointer");
        if (onRepeatPointer) onRepeatPointer();
    }
    void ShowScrollPosition(int h, int v) override {
        calls.push_back("scroll bars " + std::to_string(h) + "," + std::to_string(v));
    }
    void SetModified() override { calls.push_back("modified"); }
    void ShowStatus(const std::string& text) override { calls.push_back("status " + text); }
    int ShowContextMenu(const cContextMenu& menu) override {
        calls.push_back("menu");
        shownMenu = menu;
        return menuChoice;
    }
    void BeginEdit() override {
        calls.push_back("begin");
        if (onBeginEdit) onBeginEdit();
    }
    void EndEdit(eEditAction action) override {
        calls.push_back(std::string("end ") + EditActionName(action));
        if (onEndEdit) onEndEdit(action);
    }

    bool Saw(const std::string& call) const { return Count(call) > 0; }
    int Count(const std::string& call) const {
        int n = 0;
        for (const std::string& c : calls) n += c == call;
        return n;
    }

    std::vector<std::string> calls;
    cWindowPoint cursor;
    int menuChoice = 0;
    cContextMenu shownMenu;
    std::function<void()> onRepeatPointer;
    std::function<void()> onBeginEdit;
    std::function<void(eEditAction)> onEndEdit;
};

class EditorTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        InstallEditorModel();
        AddBitmap("R", 20, 20);
        // A rock shows no picture, so nothing keeps it off the margins; a
        // vine's picture keeps inside them.
        Define(
            "TYPE=GAME SCENERY 1;NAME=ROCK;"
            "TYPE=GAME SCENERY 2;NAME=VINE;IMAGE=R;"
            "TYPE=BACKGROUND SCENERY 1;NAME=CLOUD;"
            "TYPE=STRUCTURE;NAME=LEDGE;IMAGE=R;"
            "TYPE=MOVING STRUCTURE;NAME=LIFT;"
            "TYPE=TURRET;NAME=GUN;*ROTATION_START=0;*ROTATION_END=64;");
        gSettings.clipboardFile = (TempDir() / "clipboard.kql").string();
    }
    void TearDown() override {
        UninstallEditorModel();
        gSurfaces.info = nullptr;
        info.reset();
        WorldTest::TearDown();
    }

    // Filed by where they are, as a level load files them; then the
    // handles follow.
    cGameObject* Place(const char* type, const char* name, int x, int y) {
        cGameObject* o = CreateObject(x, y, FindProperties(type, name), false);
        Settle();
        return o;
    }
    static void Settle() {
        ActivationPass();
        RebuildHandles();
    }
    cGameObject* Rock(int x, int y) { return Place("GAME SCENERY 1", "ROCK", x, y); }
    cGameObject* Cloud(int x, int y) { return Place("BACKGROUND SCENERY 1", "CLOUD", x, y); }
    cMovingStructure* Lift(int x, int y, std::vector<std::pair<int, int>> waypoints = {}) {
        cGameObject* o = CreateObject(x, y, FindProperties("MOVING STRUCTURE", "LIFT"), false);
        auto* lift = static_cast<cMovingStructure*>(o);
        for (auto [wx, wy] : waypoints) new cSpot(&lift->waypoints, wx, wy);
        Settle();
        return lift;
    }
    cTurret* Gun(int x, int y) { return static_cast<cTurret*>(Place("TURRET", "GUN", x, y)); }

    static cEditable* HandleOf(const cGameObject* o) { return o->editorHandle; }
    // The handle of the n-th waypoint (from 0) of an object.
    static cEditable* WaypointHandle(const cGameObject* o, int n);
    static int Handles() {
        int n = 0;
        ForEachHandle([&](cEditable&) {
            ++n;
            return true;
        });
        return n;
    }
    static std::vector<const cEditable*> SelectedHandles() {
        std::vector<const cEditable*> out;
        ForEachHandle([&](cEditable& h) {
            if (h.selected) out.push_back(&h);
            return true;
        });
        return out;
    }
    static std::vector<std::pair<int, int>> Waypoints(const cGameObject* o) {
        std::vector<std::pair<int, int>> out;
        for (cList* n = o->waypoints; n; n = n->Next()) {
            const auto* spot = static_cast<const cSpot*>(n);
            out.emplace_back(spot->x, spot->y);
        }
        return out;
    }

    // The info surface and the colours the overlay is drawn in.
    void MakeInfoSurface() {
        info = std::make_unique<cInfoSurface>();
        gSurfaces.info = info.get();
        info->ClearToColour(0);
        gDisplay.green = 1;
        gDisplay.red = 2;
        gDisplay.white = 3;
        gDisplay.grey = 4;
        gDisplay.lightBlue = 5;
    }
    // The info pixel at a world point of a surface.
    uint8_t InfoAt(int x, int y, const cSurface* surface = nullptr) const {
        const cSurface* s = surface ? surface : gSurfaces.playField;
        const int row = info->Height() + s->ScrollPosition() - y - 1;
        return info->Target().Row(row)[x];
    }

    std::unique_ptr<cSurface> info;
};

inline cEditable* EditorTest::WaypointHandle(const cGameObject* o, int n) {
    const cList* spot = o->waypoints;
    for (int i = 0; spot && i < n; ++i) spot = spot->Next();
    for (cList* c = o->editorHandle ? o->editorHandle->children : nullptr; c; c = c->Next()) {
        auto* h = dynamic_cast<cEditableWaypoint*>(static_cast<cEditable*>(c));
        if (h && h->waypoint == spot) return h;
    }
    return nullptr;
}

// The editor with its view: window points for level points, and the
// recording window.
class ViewTest : public EditorTest {
protected:
    // The client point at a play-field point, with the view's sideways scroll.
    cWindowPoint At(int x, int y) const { return view.FromLevel({x, y}, gSurfaces.playField); }
    cWindowPoint At(const cGameObject* o) const { return At(o->x, o->y); }

    cRecordingHost host;
    cLevelView view{host};
};
