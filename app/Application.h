#pragma once

#include <QApplication>
#include <QString>
#include <exception>

// The application title taken from the executable's path: the file name without
// folder and extension, every character after the first in lower case.
//   "/usr/bin/KETTLEWISE" -> "Kettlewise", "C/MASH.EXE" -> "Mash"
QString ApplicationTitle(const QString& executablePath);

// The application object. Every fault that escapes an event handler ends here,
// in notify, which abandons the rest of that handler and shows the error box;
// the program then goes on.
class TApplication : public QApplication {
    Q_OBJECT

public:
    // The error box caption holds at most this many characters of the title.
    static constexpr qsizetype kMaxCaptionLength = 63;

    TApplication(int& argc, char** argv);

    const QString& Title() const { return title_; }

    bool notify(QObject* receiver, QEvent* event) override;

    // Stop icon, one OK button, the fault's message followed by one point;
    // modal to the whole program, and the window active before is active again after it.
    void ErrorBox(const std::exception& fault);

private:
    QString title_;
};
