#pragma once

#include <QApplication>
#include <QString>
#include <exception>

namespace kettlewise {

// The error box caption: the application title cut to 63 characters, counted
// as code points so that a character outside the basic plane is never split.
QString ErrorBoxCaption(const QString& title);

}  // namespace kettlewise

// The application object: its title, the tool-tip look, and the error box that
// reports every fault escaping an event handler (see FaultBoundary.h). The event
// during which a fault arose is abandoned: what Qt has not yet delivered of it
// (a mouse press whose focus change faulted) is not delivered.
class TApplication : public QApplication {
    Q_OBJECT

public:
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    // The program's name in the active language, whatever its file is called.
    static QString Title();

    bool notify(QObject* receiver, QEvent* event) override;

    // Stop icon, one OK button, the fault's message followed by one point;
    // modal to the whole program, and the window active before is active again
    // after it. When none is (a dialog just closed), the window of the control
    // whose event faulted takes its place.
    void ErrorBox(const std::exception& fault);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QObject* currentReceiver_ = nullptr;
    QEvent* currentEvent_ = nullptr;
    QEvent* abandonedEvent_ = nullptr;
};
