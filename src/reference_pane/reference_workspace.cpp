/*
 * Builds the reference side of the window and ties its parts to one ReferenceController. The
 * controller's signals drive the display: referenceOpened brings up the hidden side, and
 * pairsChanged repaints the marks and recounts the untranslated lines. The order in the
 * constructor matters, as the controller takes the pane by reference and both command objects take
 * the controller. The widgets belong to their Qt parents, while the controller and the commands
 * belong to this object.
 */
#include "reference_pane/reference_workspace.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>

#include "document/file_dialogs.h"
#include "document/subtitle_document.h"
#include "editor/subtitle_editor.h"
#include "reference_pane/pair_marks.h"
#include "reference_pane/reference_controller.h"
#include "reference_pane/reference_pane.h"
#include "reference_pane/reference_sync_command.h"
#include "reference_pane/translation_commands.h"

namespace klatkarz {

ReferenceWorkspace::ReferenceWorkspace(QSplitter& splitter, QWidget& countHolder,
                                       SubtitleDocument& document, DocumentFiles& files,
                                       MessageBoxes& boxes, FileDialogs& dialogs, Hooks hooks,
                                       QObject* parent)
    : QObject(parent), splitter_(splitter) {
  // The marks stand on the pane's edge next to the editor, so they share the pane's side.
  auto* side = new QWidget(&splitter);
  side->setObjectName("ReferenceSide");
  auto* row = new QHBoxLayout(side);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  pane_ = new ReferencePane(side);
  SubtitleEditor& editor = document.Editor();
  controller_ = std::make_unique<ReferenceController>(
      editor, boxes, *pane_,
      ReferenceController::Hooks{[&dialogs] { return dialogs.ChooseSubtitleFileToOpen(); },
                                 hooks.askTextRate, hooks.knownTextRate});
  marks_ = new PairMarks(
      editor, [this](int line) { return controller_->Unpaired(line); }, side);
  row->addWidget(marks_);
  // Stretch 1 gives the pane all the width that the marks, at stretch 0, leave over.
  row->addWidget(pane_, 1);
  splitter.addWidget(side);
  // Hidden explicitly, so that showing the window does not bring the side up with it; only
  // ShowPane does.
  side->hide();
  pane_->setFont(editor.font());

  sync_ = std::make_unique<ReferenceSyncCommand>(document, boxes, *controller_, hooks.askTextRate);
  translation_ = std::make_unique<TranslationCommands>(
      document, files, *controller_,
      TranslationCommands::Hooks{hooks.knownTextRate, hooks.startWithReferenceText});

  untranslated_ = new QLabel(&countHolder);
  untranslated_->setObjectName("UntranslatedLabel");
  untranslated_->setStyleSheet(QStringLiteral("color: white;"));
  untranslated_->hide();
  if (countHolder.layout())
    countHolder.layout()->addWidget(untranslated_);

  connect(controller_.get(), &ReferenceController::referenceOpened, this,
          &ReferenceWorkspace::ShowPane);
  connect(controller_.get(), &ReferenceController::pairsChanged, this,
          &ReferenceWorkspace::ShowUntranslated);
  // QWidget::update has several overloads; the empty qOverload picks the one without arguments.
  connect(controller_.get(), &ReferenceController::pairsChanged, marks_,
          qOverload<>(&QWidget::update));
}

// The pane and the marks live in the window, which outlasts this: they go first, as the marks ask
// the controller about lines while they paint.
ReferenceWorkspace::~ReferenceWorkspace() {
  // The marks and the pane are children of the side and go with it. This body runs before the
  // members are destroyed, so controller_ is still there for a last paint.
  delete pane_->parentWidget();
}

// While the side is not visible this gives back what SetPaneWidth stored, or 0. The live width is
// that of the whole side, marks included.
int ReferenceWorkspace::PaneWidth() const {
  const QWidget* side = pane_->parentWidget();
  return side->isVisible() ? side->width() : paneWidth_;
}

void ReferenceWorkspace::ShowPane() {
  QWidget* side = pane_->parentWidget();
  // Opening another reference beside a visible pane keeps the width the user has dragged it to.
  if (side->isVisible())
    return;
  side->show();
  const int total = splitter_.width();
  // A stored width is held to four fifths, so the editor keeps some room: of 1000 pixels, a stored
  // 900 becomes 800, 300 stays 300, and 0 (none stored) gives 500.
  const int width = paneWidth_ > 0 ? std::min(paneWidth_, total * 4 / 5) : total / 2;
  splitter_.setSizes({total - width, width});
}

void ReferenceWorkspace::ShowUntranslated() {
  const int count = controller_->UntranslatedCount();
  untranslated_->setText(QStringLiteral("Bez tłumaczenia: %1 ").arg(count));
  untranslated_->setVisible(controller_->HasReference());
}

}  // namespace klatkarz
