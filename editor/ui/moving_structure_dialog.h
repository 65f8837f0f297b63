#pragma once
// Properties of Moving Structure: how fast a moving structure travels
// between its waypoints. Opened modally from the structure's context menu;
// OK sets the speed, Cancel changes nothing. The caller marks the level as
// changed and repaints the view afterwards, whichever way it was closed.

#include <QDialog>

#include "editor/model/selection_properties.h"

class QSlider;
class cMovingStructure;

inline constexpr int kSlowestStructure = kLeastStructureSpeed;  // pixels per second
inline constexpr int kFastestStructure = kMostStructureSpeed;

class CMstructDlg : public QDialog {
    Q_OBJECT
public:
    CMstructDlg(cMovingStructure& structure, QWidget* parent);

    void accept() override;

private:
    cMovingStructure& structure_;
    QSlider* speed_;
};
