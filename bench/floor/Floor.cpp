#include <QApplication>
#include <QLabel>
#include <QStringList>
#include <QWidget>

// The floor: a window of the calculator's outer size with one line of text,
// what any Qt Widgets window with text pays to start, since laying out text
// before the first paint loads the fonts. With --empty it shows no text, for
// reference: an empty window loads its fonts only after it is shown.
int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Floor"));
    window.resize(586, 349);
    if (!QApplication::arguments().contains(QStringLiteral("--empty"))) {
        auto* line = new QLabel(QStringLiteral("Strike Liquor:"), &window);
        line->move(48, 8);
    }
    window.show();
    return application.exec();
}
