#include "Controls.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFontDatabase>
#include <QLabel>
#include <QPointer>
#include <QToolTip>
#include <limits>

// Outside any namespace: the macro declares the generated registration function.
// The resources live in a static library, so the linker keeps them only when
// something refers to them.
static QPixmap FormsPicture(const QString& fileName) {
    [[maybe_unused]] static const bool registered = [] {
        Q_INIT_RESOURCE(forms);
        return true;
    }();
    return QPixmap(QStringLiteral(":/") + fileName);
}

namespace kettlewise {

namespace {

QWidget* VisibleTip() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String("qtooltip_label") && window->isVisible()) {
            return window;
        }
    }
    return nullptr;
}

class HintBelowControl : public QObject {
public:
    explicit HintBelowControl(QWidget& control) : QObject(&control) {
        control.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ToolTip) {
            return false;
        }
        auto* control = static_cast<QWidget*>(watched);
        const QPoint belowLeftEdge = control->mapToGlobal(QPoint(0, control->height()));
        // A tip stays until a key, a button or the pointer leaving takes it away;
        // Qt has no tip without a time limit, so it gets the longest there is.
        QToolTip::showText(belowLeftEdge, control->toolTip(), control, QRect(),
                           std::numeric_limits<int>::max());
        // Qt places a tip below the pointer's height, so the tip is moved up to the edge.
        if (QWidget* tip = VisibleTip()) {
            tip->move(belowLeftEdge);
        }
        return true;
    }
};

// A minimised modal box would leave the program's other windows taking no input
// with nothing on the screen to say why, so it comes back at once, together with
// the window it was opened from when the window manager minimised that as well.
class ModalBoxInView : public QObject {
public:
    ModalBoxInView(QDialog& box, QWidget* opener) : box_(box), opener_(opener) {
        box.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::WindowStateChange && box_.isMinimized()) {
            // Not while Qt is still delivering the change.
            QMetaObject::invokeMethod(this, &ModalBoxInView::Restore, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void Restore() {
        for (QWidget* window : {opener_.data(), static_cast<QWidget*>(&box_)}) {
            if (window != nullptr && window->isMinimized()) {
                window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
            }
        }
        box_.raise();
        box_.activateWindow();
    }

    QDialog& box_;
    QPointer<QWidget> opener_;
};

// Qt keeps a tip up while the user types; the program's tips go on any key.
class HintHiderOnKeys : public QObject {
public:
    static constexpr QLatin1StringView kName{"HintHiderOnKeys"};

    explicit HintHiderOnKeys(QObject& application) : QObject(&application) {
        setObjectName(kName);
        application.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            QToolTip::hideText();
        }
        return false;
    }
};

void HideHintsOnKeys() {
    QCoreApplication& application = *QCoreApplication::instance();
    if (application.findChild<QObject*>(HintHiderOnKeys::kName, Qt::FindDirectChildrenOnly) ==
        nullptr) {
        new HintHiderOnKeys(application);
    }
}

}  // namespace

QFont DefaultSansFont(int pixelSize, bool bold) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

void FitToCaption(QLabel& label) {
    label.resize(label.sizeHint());
}

QPixmap ProgramPicture() {
    return FormsPicture(QStringLiteral("kettlewise.xpm"));
}

QPixmap CheckMarkGlyph() {
    return FormsPicture(QStringLiteral("check.xpm"));
}

Qt::WindowFlags ModalBoxFrame() {
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowCloseButtonHint;
}

int ShowModal(QDialog& dialog) {
    const QPointer<QWidget> previouslyActive = QApplication::activeWindow();
    dialog.setWindowModality(Qt::ApplicationModal);
    const ModalBoxInView inView(dialog, previouslyActive);
    const int result = dialog.exec();
    if (previouslyActive != nullptr) {
        previouslyActive->activateWindow();
    }
    return result;
}

void ShowHintBelow(QWidget& control) {
    HideHintsOnKeys();
    new HintBelowControl(control);
}

}  // namespace kettlewise
