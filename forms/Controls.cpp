#include "Controls.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFontDatabase>
#include <QLabel>
#include <QPointer>
#include <QToolTip>

// Outside any namespace: the macro declares the generated registration function.
// The resources live in a static library, so the linker keeps them only when
// something refers to them.
static QPixmap FormsPicture(const QString& fileName) {
    static const bool registered = [] {
        Q_INIT_RESOURCE(forms);
        return true;
    }();
    (void)registered;
    return QPixmap(QStringLiteral(":/") + fileName);
}

namespace {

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
        QToolTip::showText(control->mapToGlobal(QPoint(0, control->height())), control->toolTip(),
                           control);
        return true;
    }
};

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

int ShowModal(QDialog& dialog) {
    const QPointer<QWidget> previouslyActive = QApplication::activeWindow();
    dialog.setWindowModality(Qt::ApplicationModal);
    const int result = dialog.exec();
    if (previouslyActive != nullptr) {
        previouslyActive->activateWindow();
    }
    return result;
}

void ShowHintBelow(QWidget& control) {
    new HintBelowControl(control);
}
