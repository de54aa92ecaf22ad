// The QWidget under every CWnd that paints through the retained surface: it presents the surface and
// turns Qt input into window messages. User-interface thread only.
#pragma once

#include <QWidget>

class CWnd;

class CWndWidget : public QWidget {
public:
  CWndWidget(CWnd* owner, QWidget* parent, Qt::WindowFlags flags = {});
  CWnd* Owner() const { return m_owner; }
  void SetOwner(CWnd* owner) { m_owner = owner; }

protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

private:
  void Route(unsigned message, QMouseEvent* e);
  CWnd* m_owner;
};

// The window a widget belongs to, for any widget of the layer (null for foreign widgets).
CWnd* OwnerOfWidget(const QWidget* widget);
// Qt key to the platform's virtual-key code (0 when it has none).
unsigned VirtualKeyFromQt(int key);
