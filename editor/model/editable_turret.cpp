/*
 * Draws a turret's sweep as two lines from the handle and passes the properties command to a
 * dialog hook. Moving and deleting come from the base classes.
 */
#include "editor/model/editable_turret.h"

#include "core/fixed.h"
#include "display/display_device.h"
#include "display/primitives.h"
#include "display/surfaces.h"
#include "editor/model/context_menu.h"
#include "editor/model/dialog_hooks.h"
#include "world/turret.h"

namespace {

constexpr int kSweepLineLength = 100;

}  // namespace

cEditableTurret::cEditableTurret(cList** list, cTurret* turret, int selectedFlag)
    : cEditableGameObject(list, turret, selectedFlag) {}

cTurret* cEditableTurret::Turret() const { return static_cast<cTurret*>(object); }

void cEditableTurret::DrawHandle() {
    if (surface) {
        const int scroll = surface->ScrollPosition();
        const cTurret& turret = *Turret();
        // The product is formed in fixed point and only then cut to whole pixels: a cosine of 0.5
        // gives an x offset of 50, while converting first would lose the fraction.
        const auto end = [&](cFixed angle, uint8_t colour) {
            Line(scroll, x, y, x + (Cos(angle) * kSweepLineLength).ToInt(), y + (Sin(angle) * kSweepLineLength).ToInt(),
                 colour);
        };
        end(turret.rotationStart, gDisplay.green);
        end(turret.rotationEnd, gDisplay.red);
    }
    // Drawn last, so the square lies on top of where the lines begin.
    DrawSquare();
}

void cEditableTurret::FillContextMenu(cContextMenu& menu) {
    menu.AddItem(0, "&Properties...", eEditAction::TurretProperties);
}

void cEditableTurret::ContextCommand(int k) {
    if (k == 0 && gDialogHooks.turretProperties) gDialogHooks.turretProperties(*Turret());
}
