#pragma once
// The editor with a level of its own, driven as a person drives it: mouse
// presses, moves with the button held and releases on the view's picture,
// keys on the window, and the popup menus and dialogs that they open
// answered as they come up.

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "defs/properties.h"
#include "display/surfaces.h"
#include "editor/model/handle_set.h"
#include "editor/ui/krombit_doc.h"
#include "editor/ui/krombit_view.h"
#include "editor/ui/main_frame.h"
#include "platform/qt/game_window.h"
#include "tests/editor_ui/editor_fixture.h"
#include "world/game_object.h"
#include "world/type_table.h"

// Answers each popup menu that opens while it lives with one key (an item's
// mnemonic letter; Escape by default), after writing its items down.
class MenuWatcher {
public:
    explicit MenuWatcher(int key = Qt::Key_Escape) : key_(key) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
        timer_.start();
    }
    int menus = 0;
    std::vector<std::string> items;  // of the last menu, separators as "-"

private:
    void Look() {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible()) return;
        ++menus;
        items.clear();
        for (QAction* action : menu->actions()) items.push_back(action->isSeparator() ? "-" : action->text().toStdString());
        QTest::keyClick(menu, static_cast<Qt::Key>(key_));
        if (menu->isVisible()) menu->close();  // never leave a test hanging
    }

    int key_;
    QTimer timer_;
};

class EditingTest : public EditorTest {
protected:
    // Starts the editor on this level, saved as edit.kql.
    void StartWith(const std::string& level) {
        WriteFile(data / "edit.kql", level);
        StartEditor("edit.kql");
    }
    // Opens this level in the running editor, in place of the one shown.
    void Reopen(const std::string& level) {
        WriteFile(data / "edit.kql", level);
        Frame().Document().OnOpenDocument((data / "edit.kql").string());
    }

    CKrombitView& View() { return Frame().View(); }
    QWidget& Picture() { return View().Picture(); }

    // The picture's point that shows a level point of a layer.
    static QPoint PointOf(int x, int y, const cSurface* surface = nullptr) {
        const cSurface* s = surface ? surface : gSurfaces.playField;
        return QPoint(x + 40, s->ScrollPosition() - y + 479);
    }
    static QPoint PointOf(const cGameObject* o) { return PointOf(o->x, o->y, o->surface); }
    static QPoint Offset(QPoint p, int dx, int dy) { return p + QPoint(dx, dy); }

    void Press(QPoint p, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mousePress(&Picture(), Qt::LeftButton, modifiers, p);
    }
    // A move with the left button held, as the window system reports it.
    void MoveTo(QPoint p, Qt::KeyboardModifiers modifiers = {}) {
        QMouseEvent move(QEvent::MouseMove, p, Picture().mapToGlobal(p), Qt::NoButton, Qt::LeftButton, modifiers);
        QApplication::sendEvent(&Picture(), &move);
    }
    void Release(QPoint p, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseRelease(&Picture(), Qt::LeftButton, modifiers, p);
    }
    void Click(QPoint p, Qt::KeyboardModifiers modifiers = {}) {
        Press(p, modifiers);
        Release(p, modifiers);
    }
    void RightClick(QPoint p) {
        QTest::mousePress(&Picture(), Qt::RightButton, {}, p);
        QTest::mouseRelease(&Picture(), Qt::RightButton, {}, p);
    }
    // Pressed on from, then moved by (dx, dy) after the 6 pixels that make
    // it a drag, and let go.
    void Drag(QPoint from, int dx, int dy) {
        Press(from);
        MoveTo(Offset(from, 6, 0));
        MoveTo(Offset(from, 6 + dx, dy));
        Release(Offset(from, 6 + dx, dy));
    }
    // What a window manager does when a menu or a dialog of the window
    // closed: the window has its activation and its keyboard again.
    void BackToTheWindow() {
        QApplication::setActiveWindow(&Frame());
        Picture().setFocus();
    }
    // A key on the window, once the program has gone idle and brought its
    // commands' states up to date, as it does between a person's actions.
    void Key(int key, Qt::KeyboardModifiers modifiers = {}) {
        Frame().UpdateCommandUi();
        QTest::keyClick(&Picture(), static_cast<Qt::Key>(key), modifiers);
    }
    // Where the pointer is, on the picture.
    QPoint Cursor() { return Picture().mapFromGlobal(QCursor::pos()); }

    // The n-th object (from 0, in the level file's order) of that name.
    static cGameObject* Object(const char* name, int n = 0) {
        for (const cObjectTypeRow* row = gObjectTypeTable; row->typeName; ++row) {
            if (row->shared) continue;
            for (cList** list : {row->belowViewList, row->activeList, row->aboveViewList})
                for (cList* node = *list; node; node = node->Next()) {
                    auto* o = static_cast<cGameObject*>(node);
                    if (o->type->name == name && n-- == 0) return o;
                }
        }
        return nullptr;
    }
    static bool IsSelected(const cGameObject* o) { return o->editorHandle && o->editorHandle->selected; }
    // The objects whose own handles are selected, as "NAME x,y".
    static std::vector<std::string> Selection() {
        std::vector<std::string> out;
        ForEachHandle([&](cEditable& h) {
            if (h.selected && h.object && h.object->editorHandle == &h)
                out.push_back(h.object->type->name + " " + std::to_string(h.x) + "," + std::to_string(h.y));
            return true;
        });
        std::sort(out.begin(), out.end());
        return out;
    }
};
