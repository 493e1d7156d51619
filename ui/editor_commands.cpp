/*
 * Builds the editor window's commands and the controls that carry them. MakeEditorActions creates
 * one QAction per command and stores it at the index of its command, then gives the commands that
 * have toolbar buttons their tooltip and picture. BuildEditorToolBar and BuildEditorMenus place
 * those same action objects, so a button, a menu item and a shortcut all fire one action. Both
 * builders must run after MakeEditorActions, because ActionOf only reads the array it returns.
 * Close is the exception on the toolbar: a push button whose click triggers the Close action.
 */
#include "ui/editor_commands.h"

#include <QAction>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include "platform/error.h"
#include "ui/icon_theme.h"

namespace qv {

namespace {

// Sizes in pixels. The gap widths are the widths of spacer widgets, because the bar's own spacing
// is set to 0.
constexpr int kToolBarHeight = 29;
constexpr int kButtonSize = 23;
constexpr int kFontButtonWidth = 25;
constexpr int kCloseButtonWidth = 106;
constexpr int kGap = 8;
constexpr int kWideGap = 18;
constexpr int kCloseFontPixels = 11;
constexpr int kSliderWidth = 150;
constexpr int kSizeBoxWidth = 22;
constexpr int kSizeTick = 3;

// One toolbar button: its layout name, tooltip and picture.
struct ToolButtonLook {
  EditorCommand command;
  const char* name;
  const char* tip;
  const char* icon;
  QStyle::StandardPixmap fallback;
};

// There is one entry per command with a picture button. SaveAs, FindNext, SelectAll and Close have
// none, so LookOf throws for them.
const ToolButtonLook kToolButtons[] = {
    {EditorCommand::New, "NewButton", "Nowy plik", "document-new", QStyle::SP_FileIcon},
    {EditorCommand::Open, "OpenButton", "Otwórz zbiór", "document-open",
     QStyle::SP_DialogOpenButton},
    {EditorCommand::Save, "SaveButton", "Zapisz plik", "document-save",
     QStyle::SP_DialogSaveButton},
    {EditorCommand::Print, "PrintButton", "Drukuj plik", "document-print",
     QStyle::SP_ComputerIcon},
    {EditorCommand::Find, "FindButton", "Szukaj ciągu znaków", "edit-find",
     QStyle::SP_FileDialogContentsView},
    {EditorCommand::Cut, "CutButton", "Wytnij zaznaczony tekst", "edit-cut",
     QStyle::SP_DialogDiscardButton},
    {EditorCommand::Copy, "CopyButton", "Kopiuj do schowka", "edit-copy",
     QStyle::SP_FileDialogNewFolder},
    {EditorCommand::Paste, "PasteButton", "Wklej ze schowka", "edit-paste",
     QStyle::SP_DialogApplyButton},
    {EditorCommand::Undo, "UndoButton", "Cofanie o 1 krok", "edit-undo", QStyle::SP_ArrowBack},
    {EditorCommand::Bold, "BoldButton", "font = [ Bold ]", "format-text-bold",
     QStyle::SP_TitleBarShadeButton},
    {EditorCommand::Font, "FontButton", "font [do druku]", "preferences-desktop-font",
     QStyle::SP_FileDialogDetailedView},
};

// Linear search over the 11 entries. It throws Error for a command without an entry, which
// addButton would hit if it were called with such a command.
const ToolButtonLook& LookOf(EditorCommand command) {
  for (const ToolButtonLook& look : kToolButtons) {
    if (look.command == command) return look;
  }
  throw Error("no toolbar button for this editor command");
}

// Indexes by the enum's value. A slot holds null until MakeEditorActions fills it.
QAction* ActionOf(const EditorActions& actions, EditorCommand command) {
  return actions[static_cast<size_t>(command)];
}

}  // namespace

EditorActions MakeEditorActions(QWidget* window) {
  struct ActionText {
    EditorCommand command;
    const char* text;
    QKeySequence::StandardKey key;
  };
  static const ActionText kTexts[] = {
      {EditorCommand::New, "&Nowy", QKeySequence::New},
      {EditorCommand::Open, "&Otwórz...", QKeySequence::Open},
      {EditorCommand::Save, "&Zapisz", QKeySequence::Save},
      {EditorCommand::SaveAs, "Zapisz &jako...", QKeySequence::SaveAs},
      {EditorCommand::Print, "&Drukuj...", QKeySequence::Print},
      {EditorCommand::Find, "Znajdź...", QKeySequence::Find},
      {EditorCommand::FindNext, "Znajdź &następny", QKeySequence::FindNext},
      {EditorCommand::Undo, "Cofnij", QKeySequence::Undo},
      {EditorCommand::Cut, "&Wytnij", QKeySequence::Cut},
      {EditorCommand::Copy, "&Kopiuj", QKeySequence::Copy},
      {EditorCommand::Paste, "Wkl&ej", QKeySequence::Paste},
      {EditorCommand::SelectAll, "Zaznacz &wszystko", QKeySequence::SelectAll},
      {EditorCommand::Bold, "Pogrubienie", QKeySequence::UnknownKey},
      {EditorCommand::Font, "Czcionka...", QKeySequence::UnknownKey},
      {EditorCommand::Close, "W&yjście", QKeySequence::UnknownKey},
  };
  // Value-initialised, so every slot starts as null. kTexts names each of the 15 commands once, so
  // the loop fills every slot.
  EditorActions actions{};
  for (const ActionText& entry : kTexts) {
    auto* action = new QAction(QString::fromUtf8(entry.text), window);
    // UnknownKey marks commands with no standard key. For the others, Qt gives the platform's key
    // list, which may be empty.
    if (entry.key != QKeySequence::UnknownKey) action->setShortcuts(entry.key);
    // Not every desktop has a key for Save as; the common one then.
    if (entry.command == EditorCommand::SaveAs && action->shortcuts().isEmpty()) {
      action->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    }
    actions[static_cast<size_t>(entry.command)] = action;
    window->addAction(action);
  }
  // This runs after the first loop because ActionOf needs each action already stored. Only
  // commands in kToolButtons get a tooltip and an icon.
  for (const ToolButtonLook& look : kToolButtons) {
    QAction* action = ActionOf(actions, look.command);
    action->setToolTip(QString::fromUtf8(look.tip));
    action->setIcon(ThemeIcon(QString::fromLatin1(look.icon), look.fallback));
  }
  return actions;
}

QToolButton* ToolButtonOf(QToolBar* bar, const EditorActions& actions, EditorCommand command) {
  // widgetForAction returns the button the bar made when the action was added. It returns null for
  // an action not on the bar, such as Close, and qobject_cast also yields null for a widget that
  // is not a QToolButton.
  return qobject_cast<QToolButton*>(bar->widgetForAction(ActionOf(actions, command)));
}

EditorToolBar BuildEditorToolBar(QMainWindow* window, const EditorActions& actions) {
  EditorToolBar made;
  QToolBar* bar = new QToolBar(window);
  made.bar = bar;
  bar->setObjectName(QStringLiteral("EditorToolBar"));
  bar->setMovable(false);
  bar->setFloatable(false);
  bar->setFixedHeight(kToolBarHeight);
  bar->setContextMenuPolicy(Qt::PreventContextMenu);
  // The items sit side by side; the gaps are items of their own.
  bar->layout()->setSpacing(0);
  bar->layout()->setContentsMargins(0, 0, 0, 0);
  window->addToolBar(Qt::TopToolBarArea, bar);

  // The action must be added first: its tool button exists only after addAction, and ToolButtonOf
  // then finds it. Font is 25 × 23; every other button is 23 × 23.
  auto addButton = [&](EditorCommand command) {
    bar->addAction(ActionOf(actions, command));
    QToolButton* button = ToolButtonOf(bar, actions, command);
    button->setObjectName(QLatin1String(LookOf(command).name));
    button->setAutoRaise(true);
    button->setFixedSize(command == EditorCommand::Font ? kFontButtonWidth : kButtonSize,
                         kButtonSize);
  };
  // Each gap is a blank widget owned by the bar, so it is deleted with the bar.
  auto addGap = [bar](int width) {
    auto* gap = new QWidget(bar);
    gap->setFixedWidth(width);
    bar->addWidget(gap);
  };

  // The order of these calls is the left-to-right order of the bar.
  addGap(kGap);
  addButton(EditorCommand::New);
  addGap(kGap);
  addButton(EditorCommand::Open);
  addButton(EditorCommand::Save);
  addGap(kGap);
  addButton(EditorCommand::Print);
  addGap(kGap);
  addButton(EditorCommand::Find);
  addGap(kGap);
  addButton(EditorCommand::Cut);
  addButton(EditorCommand::Copy);
  addButton(EditorCommand::Paste);
  addGap(kGap);
  addButton(EditorCommand::Undo);
  addGap(kWideGap);
  addButton(EditorCommand::Bold);

  // Range 5 to 20 with a tick every 3 gives ticks at 5, 8, 11, 14, 17 and 20. Neither the slider
  // nor the box is connected to anything here.
  made.sizeSlider = new QSlider(Qt::Horizontal, bar);
  made.sizeSlider->setObjectName(QStringLiteral("SizeSlider"));
  made.sizeSlider->setFixedWidth(kSliderWidth);
  made.sizeSlider->setRange(kSmallestTextSize, kLargestTextSize);
  made.sizeSlider->setTickInterval(kSizeTick);
  made.sizeSlider->setTickPosition(QSlider::TicksBelow);
  made.sizeSlider->setValue(kStartTextSize);
  bar->addWidget(made.sizeSlider);

  // Starts with the text "8", matching the slider's start value.
  made.sizeBox = new QLineEdit(QString::number(kStartTextSize), bar);
  made.sizeBox->setObjectName(QStringLiteral("SizeBox"));
  made.sizeBox->setFixedWidth(kSizeBoxWidth);
  bar->addWidget(made.sizeBox);

  addButton(EditorCommand::Font);
  addGap(kWideGap);

  // A raised text button, unlike the picture buttons, for the Close action.
  made.closeButton = new QPushButton(QStringLiteral("ZAMKNIJ"), bar);
  made.closeButton->setObjectName(QStringLiteral("CloseButton"));
  made.closeButton->setFixedSize(kCloseButtonWidth, kButtonSize);
  QFont closeFont(QStringLiteral("System"));
  closeFont.setPixelSize(kCloseFontPixels);
  closeFont.setBold(true);
  made.closeButton->setFont(closeFont);
  // Keeps the button from becoming the default button that Enter presses.
  made.closeButton->setAutoDefault(false);
  // The click only triggers the Close action, so the button, the Plik menu item and any handler
  // connected to that action behave alike.
  QObject::connect(made.closeButton, &QPushButton::clicked, ActionOf(actions, EditorCommand::Close),
                   &QAction::trigger);
  bar->addWidget(made.closeButton);
  return made;
}

// The menus reuse the shared actions, so their texts and shortcuts come from MakeEditorActions.
// Bold and Font appear in no menu.
QMenu* BuildEditorMenus(QMainWindow* window, const EditorActions& actions, QAction* contextUndo) {
  QMenu* file = window->menuBar()->addMenu(QStringLiteral("Plik"));
  for (EditorCommand command :
       {EditorCommand::New, EditorCommand::Open, EditorCommand::Save, EditorCommand::SaveAs,
        EditorCommand::Print, EditorCommand::Close}) {
    file->addAction(ActionOf(actions, command));
  }
  QMenu* edit = window->menuBar()->addMenu(QStringLiteral("Edycja"));
  for (EditorCommand command : {EditorCommand::Undo, EditorCommand::Cut, EditorCommand::Copy,
                                EditorCommand::Paste, EditorCommand::SelectAll}) {
    edit->addAction(ActionOf(actions, command));
  }
  QMenu* find = window->menuBar()->addMenu(QStringLiteral("Znajdź"));
  find->addAction(ActionOf(actions, EditorCommand::Find));
  find->addAction(ActionOf(actions, EditorCommand::FindNext));

  // The context menu is owned by the window and is not attached to any widget here. The caller
  // shows it; contextUndo is a separate action that the caller supplies.
  auto* context = new QMenu(window);
  context->setObjectName(QStringLiteral("ContextMenu"));
  context->addAction(contextUndo);
  for (EditorCommand command : {EditorCommand::Cut, EditorCommand::Copy, EditorCommand::Paste}) {
    context->addAction(ActionOf(actions, command));
  }
  return context;
}

}  // namespace qv
