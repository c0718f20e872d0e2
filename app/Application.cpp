/*
 * Sets up the application object and shows faults from event handlers in a modal box. `notify`
 * notes the receiver and event being delivered, so that `ErrorBox`, called by the reporter the
 * constructor installs, knows which event to abandon and which window can own the box. The event
 * filter then holds back what remains of that event until its `notify` returns and clears the
 * mark.
 */
#include "Application.h"

#include <QMessageBox>

#include "FaultBoundary.h"
#include "FaultCatch.h"
#include "ModalDisplay.h"
#include "Pictures.h"
#include "Texts.h"
#include "ToolTips.h"
#include "Utf8QString.h"

using kettlewise::InstallFaultReporter;
using kettlewise::ModalBoxFrame;
using kettlewise::ProgramPicture;

namespace {

constexpr qsizetype kMaxCaptionLength = 63;

}  // namespace

namespace kettlewise {

QString ErrorBoxCaption(const QString& title) {
    qsizetype end = 0;
    // Each turn takes one character of one or two UTF-16 units: 62 letters and then an emoji give
    // an `end` of 64, so the emoji stays whole. A lone surrogate counts as one.
    for (qsizetype characters = 0; characters < kMaxCaptionLength && end < title.size();
         ++characters) {
        const bool surrogatePair = title.at(end).isHighSurrogate() && end + 1 < title.size() &&
                                   title.at(end + 1).isLowSurrogate();
        end += surrogatePair ? 2 : 1;
    }
    return title.left(end);
}

}  // namespace kettlewise

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    kettlewise::InstallToolTipLook();
    setWindowIcon(QIcon(ProgramPicture()));
    // Lets docks and task bars match the window to the installed desktop entry.
    setDesktopFileName(QStringLiteral(KETTLEWISE_APP_ID));
    installEventFilter(this);
    InstallFaultReporter([this](const std::exception& fault) { ErrorBox(fault); });
}

QString TApplication::Title() {
    return kettlewise::ToQString(kettlewise::texts::kNameCaption.Text());
}

TApplication::~TApplication() {
    // The reporter holds `this`, so an empty one replaces it before the object is gone.
    InstallFaultReporter({});
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    // A handler can send further events, so calls nest; the outer pair is put back for a fault
    // raised later in the outer handler.
    QObject* const outerReceiver = currentReceiver_;
    QEvent* const outerEvent = currentEvent_;
    currentReceiver_ = receiver;
    currentEvent_ = event;
    const bool handled = QApplication::notify(receiver, event);
    currentReceiver_ = outerReceiver;
    currentEvent_ = outerEvent;
    // The next event may lie at the same address and would be dropped if the mark stayed.
    if (abandonedEvent_ == event) {
        abandonedEvent_ = nullptr;
    }
    return handled;
}

bool TApplication::eventFilter(QObject* watched, QEvent* event) {
    return event == abandonedEvent_ || QApplication::eventFilter(watched, event);
}

void TApplication::ErrorBox(const std::exception& fault) {
    abandonedEvent_ = currentEvent_;
    // A grab would keep the mouse with that widget, and the box's button could not be clicked.
    if (QWidget* grabber = QWidget::mouseGrabber()) {
        grabber->releaseMouse();
    }
    // Owned by the active window, so that desktops keep the box on it.
    // A dialog just closed may still count as active until the window system says otherwise.
    QWidget* owner = activeWindow();
    if (auto* control = qobject_cast<QWidget*>(currentReceiver_);
        (owner == nullptr || !owner->isVisible()) && control != nullptr) {
        owner = control->window()->isVisible() ? control->window() : nullptr;
    }
    QMessageBox box(QMessageBox::Critical, kettlewise::ErrorBoxCaption(Title()),
                    kettlewise::ToQString(kettlewise::ErrorBoxText(fault)), QMessageBox::Ok, owner,
                    ModalBoxFrame() | Qt::MSWindowsFixedSizeDialogHint);
    // In its window's font, scaled with it.
    box.setAttribute(Qt::WA_WindowPropagation);
    kettlewise::ShowModal(box);
}
