// Connects a Qt widget that paints itself (an editor) to the window layer: its mouse, key and focus
// events become window messages through the input router. User-interface thread only.
#pragma once

class QWidget;
class CWnd;

void AttachNativeWidget(QWidget* widget, CWnd* owner);
void DetachNativeWidget(QWidget* widget);
CWnd* OwnerOfNativeWidget(const QWidget* widget);
