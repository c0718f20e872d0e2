#include <QApplication>
#include <QLabel>
#include <QStringList>
#include <QWidget>

// The empty window is the floor; with --text it shows one line of text as
// well, which shows what the toolkit's font start-up adds to any window.
int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Floor"));
    window.resize(586, 349);
    if (QApplication::arguments().contains(QStringLiteral("--text"))) {
        auto* line = new QLabel(QStringLiteral("Strike Liquor:"), &window);
        line->move(48, 8);
    }
    window.show();
    return application.exec();
}
