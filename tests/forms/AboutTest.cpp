#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <memory>

#include "About.h"
#include "MashMain.h"
#include "ModalProbe.h"

namespace {

enum class Dismiss { ClickOk, Enter, Space, CloseBox };

}  // namespace

Q_DECLARE_METATYPE(Dismiss)

class AboutTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TForm1> form_;
    std::unique_ptr<TAboutBox> aboutBox_;

private slots:
    void init() {
        form_ = std::make_unique<TForm1>();
        aboutBox_ = std::make_unique<TAboutBox>();
        form_->UseAboutBox(*aboutBox_);
        form_->show();
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    }

    void cleanup() {
        aboutBox_.reset();
        form_.reset();
    }

    void createdHidden() {
        QVERIFY(!aboutBox_->isVisible());
        QCOMPARE(aboutBox_->windowTitle(), QStringLiteral("About"));
        QCOMPARE(aboutBox_->Name->text(), QStringLiteral("Kettlewise"));
        QCOMPARE(aboutBox_->Version->text(), QStringLiteral("7/20/97"));
        QVERIFY(!aboutBox_->ProgramIcon->pixmap().isNull());
        QVERIFY(!aboutBox_->OKButton->icon().isNull());
    }

    void aboutButtonShowsItModallyWithFocusOnOk() {
        form_->FirstRestEditBox->setText(QStringLiteral("152"));
        form_->Button1->setFocus();
        const bool shown =
            WhileModal([&] { QTest::keyClick(form_->Button1, Qt::Key_Space); },
                       [&](QWidget& box) {
                           QCOMPARE(&box, aboutBox_.get());
                           QCOMPARE(box.windowModality(), Qt::ApplicationModal);
                           QCOMPARE(QApplication::focusWidget(), aboutBox_->OKButton);
                           // The calculator takes no input meanwhile: a
                           // click through the window system is blocked.
                           QTest::mouseClick(form_->windowHandle(), Qt::LeftButton, {},
                                             form_->ResetButton->geometry().center());
                           QCOMPARE(form_->FirstRestEditBox->text(), "152");
                       });
        QCOMPARE(shown, 1);
        QVERIFY(!aboutBox_->isVisible());
    }

    void dismissal_data() {
        QTest::addColumn<Dismiss>("how");
        QTest::addColumn<int>("result");
        QTest::newRow("OK button") << Dismiss::ClickOk << TAboutBox::kModalResultOk;
        QTest::newRow("Enter") << Dismiss::Enter << TAboutBox::kModalResultOk;
        QTest::newRow("Space") << Dismiss::Space << TAboutBox::kModalResultOk;
        QTest::newRow("close box") << Dismiss::CloseBox << TAboutBox::kModalResultCancel;
    }

    void dismissal() {
        QFETCH(Dismiss, how);
        QFETCH(int, result);
        int returned = -1;
        const bool shown =
            WhileModal([&] { returned = aboutBox_->ShowModal(); },
                       [&](QWidget& box) {
                           switch (how) {
                               case Dismiss::ClickOk:
                                   QTest::mouseClick(aboutBox_->OKButton, Qt::LeftButton);
                                   break;
                               case Dismiss::Enter:
                                   QTest::keyClick(&box, Qt::Key_Return);
                                   break;
                               case Dismiss::Space:
                                   QTest::keyClick(aboutBox_->OKButton, Qt::Key_Space);
                                   break;
                               case Dismiss::CloseBox:
                                   box.close();
                                   break;
                           }
                           QVERIFY(!box.isVisible());
                       });
        QCOMPARE(shown, 1);
        QCOMPARE(returned, result);
    }

    void escapeLeavesItOpen() {
        int returned = -1;
        const bool shown =
            WhileModal([&] { returned = aboutBox_->ShowModal(); },
                       [&](QWidget& box) {
                           QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                           QVERIFY(box.isVisible());
                           QCOMPARE(QApplication::activeModalWidget(), &box);
                           QTest::mouseClick(aboutBox_->OKButton, Qt::LeftButton);
                       });
        QCOMPARE(shown, 1);
        QCOMPARE(returned, TAboutBox::kModalResultOk);
    }

    void closingReturnsToTheCalculatorAsItWas() {
        form_->resize(form_->size() + QSize(40, 30));
        const QSize resized = form_->size();
        form_->Button1->setFocus();
        QCOMPARE(1, WhileModal([&] { QTest::mouseClick(form_->Button1, Qt::LeftButton); },
                               [&](QWidget& box) { QTest::keyClick(&box, Qt::Key_Return); }));
        QTRY_VERIFY(form_->isActiveWindow());
        QTRY_COMPARE(QApplication::focusWidget(), form_->Button1);
        QCOMPARE(form_->size(), resized);
    }

    void centredFirstThenWhereTheUserLeftIt() {
        const QPoint moved(100, 120);
        QCOMPARE(
            1,
            WhileModal(
                [&] { aboutBox_->ShowModal(); },
                [&](QWidget& box) {
                    const QPoint offCentre =
                        box.frameGeometry().center() - box.screen()->geometry().center();
                    QVERIFY2(
                        offCentre.manhattanLength() <= 40,
                        qPrintable(QStringLiteral("%1, %2").arg(offCentre.x()).arg(offCentre.y())));
                    box.move(moved);
                    QTRY_COMPARE(box.pos(), moved);
                }));
        QCOMPARE(1, WhileModal([&] { aboutBox_->ShowModal(); },
                               [&](QWidget& box) {
                                   QTRY_COMPARE(box.pos(), moved);
                                   QCOMPARE(QApplication::focusWidget(), aboutBox_->OKButton);
                               }));
    }
};

QTEST_MAIN(AboutTest)
#include "AboutTest.moc"
