// Where the main window meets the gear overview: Ctrl+G, the result table's
// context menu, and the overview following every ShowGearTable.
#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QObject>
#include <QShortcut>
#include <QWidget>

#include "controls/application.h"
#include "window/form1.h"
#include "window/gear_overview.h"

namespace zapfel::window {

namespace {

// Opens the result grid's menu on a right click, the menu key and
// Shift+F10. The menu key also comes as a context-menu event from some
// platforms after its key press; the key press has opened the menu then.
class ResultMenuOpener : public QObject {
 public:
  ResultMenuOpener(QWidget* grid, TForm1& form) : QObject(grid), grid_(grid), form_(form) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != grid_) return false;
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      const bool menuKey = key->key() == Qt::Key_Menu && key->modifiers() == Qt::NoModifier;
      const bool shiftF10 = key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier;
      if (!menuKey && !shiftF10) return false;
      form_.ErgebnisGitterContextMenu(AtCurrentCell());
      return true;
    }
    if (event->type() == QEvent::ContextMenu) {
      const auto* menu = static_cast<QContextMenuEvent*>(event);
      if (menu->reason() != QContextMenuEvent::Keyboard) {
        form_.ErgebnisGitterContextMenu(menu->globalPos());
      }
      return true;
    }
    return false;
  }

 private:
  // Below the middle of the current cell.
  QPoint AtCurrentCell() const {
    const controls::StringGrid& grid = *form_.ErgebnisGitter;
    return grid_->mapToGlobal(grid.CellPos(grid.Col(), grid.Row()) + QPoint(32, 20));
  }

  QWidget* grid_;
  TForm1& form_;
};

}  // namespace

void TForm1::WireOverviewHooks() {
  auto* overview = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_G), window_, nullptr, nullptr,
                                 Qt::WindowShortcut);
  QObject::connect(overview, &QShortcut::activated, window_, [this] {
    controls::Application::Instance().RunCommand([this] { ShowGearOverview(); });
  });
  QWidget* grid = ErgebnisGitter->Widget();
  grid->setContextMenuPolicy(Qt::DefaultContextMenu);
  grid->installEventFilter(new ResultMenuOpener(grid, *this));
}

GearOverview& TForm1::OverviewFollowing() {
  if (!overview_) {
    overview_ = new GearOverview(window_, dialogs_, pagePrinter_);
    // An overview out of sight is brought up to date when it is shown again.
    OnSetupChanged = [this](const GearDataSet& data, DisplayMode shown, WheelSizeKind typed) {
      if (overview_->isVisible()) overview_->Follow({data, shown, typed});
    };
  }
  return *overview_;
}

void TForm1::ShowGearOverview() {
  OverviewFollowing().ShowAndActivate({data_, ChosenDisplayMode(), ChosenWheelSizeKind()});
}

void TForm1::ErgebnisGitterContextMenu(QPoint globalPos) {
  QMenu menu(window_);
  menu.setAccessibleName(QStringLiteral("Ergebnistabelle"));
  QAction* copy = menu.addAction(QStringLiteral("Tabelle &kopieren"));
  copy->setShortcut(QKeySequence::Copy);
  copy->setShortcutVisibleInContextMenu(true);
  QAction* overview = menu.addAction(QStringLiteral("&Gangübersicht…"));
  overview->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
  overview->setShortcutVisibleInContextMenu(true);
  QAction* chosen = menu.exec(globalPos);
  if (chosen == copy) {
    controls::Application::Instance().RunCommand([this] { CopyGearTable(); });
  } else if (chosen == overview) {
    controls::Application::Instance().RunCommand([this] { ShowGearOverview(); });
  }
}

}  // namespace zapfel::window
