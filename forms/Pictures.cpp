#include "Pictures.h"

#include <QString>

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

QPixmap ProgramPicture() {
    return FormsPicture(QStringLiteral("kettlewise.xpm"));
}

QPixmap CheckMarkGlyph() {
    return FormsPicture(QStringLiteral("check.xpm"));
}

}  // namespace kettlewise
