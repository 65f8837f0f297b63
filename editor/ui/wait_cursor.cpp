/*
 * The constructor pushes one cursor onto Qt's override stack, Hide() and Wait() replace it, and
 * the destructor pops it.
 */
#include "editor/ui/wait_cursor.h"

#include <QApplication>
#include <QCursor>

CWaitCursor::CWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }

CWaitCursor::~CWaitCursor() { QApplication::restoreOverrideCursor(); }

void CWaitCursor::Hide() { QApplication::changeOverrideCursor(Qt::BlankCursor); }

void CWaitCursor::Wait() { QApplication::changeOverrideCursor(Qt::WaitCursor); }
