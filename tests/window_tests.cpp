// The window, driven through its real widgets on the offscreen platform.
#include <QAccessible>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>

#include <QFile>

#include <cstdlib>
#include <stdexcept>

#include "controls.h"
#include "form1.h"

namespace {

// The report and the opening state differ in this caption by the final colon alone, so a test can
// tell from Label2 whether a report was written.
const QString ReportCaption = QString::fromUtf8("İnceleme Sonuçları");
const QString InitialCaption = QString::fromUtf8("İnceleme Sonuçları:");
// The texts are compared whole, so the leading spaces count: three here and in the rule lines,
// four in the message for a word without vowels.
const QString Obeys = QString::fromUtf8("   BU KELİME KÜÇÜK ÜNLÜ UYUMUNA UYAR.");
const QString Breaks = QString::fromUtf8("   YUKARIDAKİ NEDENLERDEN DOLAYI BU KELİME KÜÇÜK ÜNLÜ UYUMUNA AYKIRIDIR.");
const QString Rule3 = QString::fromUtf8("   Yuvarlak ünlüden sonra, düz dar ünlü gelemez. 1. ve 2. ünlülere dikkat ediniz.");
// This is the whole report for such a word. No line holding one space and no verdict follow it.
const QString NoVowel = QString::fromUtf8("    Yazdığınız kelimede ünlü harf bulunmamaktadır.");

// Reads the pane through Lines() and not from the widget's text, so a line that wraps on the
// screen is still one entry. An untouched pane gives an empty list.
QStringList Lines(const TForm1& form) {
    QStringList lines;
    for (std::size_t i = 0; i < form.Memo1->Lines().Count(); ++i) lines << form.Memo1->Lines()[i];
    return lines;
}

// The rule information, written out by hand: one line of the file per line of the pane.
QStringList Information() {
    QFile file(QStringLiteral(UYUM_FIXTURES "/info-minor.txt"));
    // A file that cannot be opened gives a list of one message. The comparison then fails and
    // names the file, where an empty list could match an empty pane.
    if (!file.open(QIODevice::ReadOnly)) return {QStringLiteral("cannot read info-minor.txt")};
    QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    // A newline at the end of the file makes split() give one empty item too many: "a\nb\n"
    // becomes a, b and an empty string. Just that one is dropped, so the count matches the pane's.
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    return lines;
}

// Types as a keyboard would, Turkish letters included.
void Type(QWidget* widget, const QString& text) {
    // The key code is left unknown, and the widget takes the letter from the event's text. Each
    // QChar goes out as its own press and release, so a character outside the BMP would arrive as
    // two halves.
    for (QChar c : text) QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// In müzik the rounded ü is followed by the flat, narrow i, which breaks the rule for vowels 1 and
// 2. The report is the reason, a line of one space and the verdict.
QStringList MuzikReport() { return {Rule3, " ", Breaks}; }

// The order matters: fontsHoldUnderAStyleSheet picks Label3 as index 2 and Memo1 as index 6, and
// compares two forms control by control.
QList<QWidget*> Controls(const TForm1& form) {
    return {form.Label1, form.Label2, form.Label3, form.Edit1, form.Button1, form.Button2, form.Memo1};
}

}  // namespace

// Drives a fresh form in each test. Qt Test runs init() before and cleanup() after each test
// function, and for each row of its _data function, so typed text, captions and faults do not pass
// from one to the next. What is set on the application, such as a style sheet, does outlast the
// form and has to be put back by the test that sets it.
class WindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    // The press and release are delivered before this returns, so a test can compare the result on
    // its next line. If the click opens a modal box, it returns only once the box is closed.
    void Click(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton); }

private slots:
    // Waiting for the window to be active matters as much as showing it: until then
    // QApplication::focusWidget() can be null, and the keyboard tests send their keys to that
    // widget.
    void init() {
        form = std::make_unique<TForm1>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    // The old form is destroyed here because the assignment in init() would build the new one
    // first, and two windows would exist for a moment.
    void cleanup() { form.reset(); }

    void initialState() {
        QCOMPARE(form->windowTitle(), QString::fromUtf8("Küçük Ünlü Uyumu"));
        QCOMPARE(form->pos(), QPoint(192, 124));
        // The icon is polled for while events run, so it may also arrive after the window is
        // shown.
        QTRY_VERIFY(!form->windowIcon().isNull());
        QCOMPARE(form->size(), QSize(484, 243));
        // An empty pane counts no lines, although a QTextDocument holds one block even when it has
        // no text. The count is therefore not simply the number of blocks.
        QCOMPARE(form->Memo1->Lines().Count(), 0u);
        QCOMPARE(form->Memo1->toPlainText(), QString());
        QCOMPARE(form->Label2->text(), InitialCaption);
        QCOMPARE(form->Label1->text(), QString::fromUtf8("Küçük Ünlü Uyumu Aranacak Kelimeyi Yazınız: "));
        QCOMPARE(form->Button1->text(), QString::fromUtf8("İncele"));
        QCOMPARE(form->Button2->text(), QString::fromUtf8("BİLGİ"));
        QVERIFY(form->Edit1->text().isEmpty());
        // The keyboard tests count their Tabs from here, so they depend on the word box having the
        // focus at the start.
        QCOMPARE(QApplication::focusWidget(), form->Edit1);
        QVERIFY(form->Memo1->WordWrap());
        QVERIFY(!form->Memo1->isReadOnly());
        QCOMPARE(form->Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(form->Memo1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    }

    void layout() {
        QCOMPARE(form->Edit1->geometry(), QRect(248, 8, 129, 24));
        QCOMPARE(form->Button1->geometry(), QRect(392, 8, 81, 25));
        QCOMPARE(form->Memo1->geometry(), QRect(120, 64, 353, 153));
        QCOMPARE(form->Button2->geometry(), QRect(16, 160, 97, 57));
        // For the labels only the place is compared, as their size depends on the font in use.
        // Their width is held in check by the overlap test below.
        QCOMPARE(form->Label1->pos(), QPoint(16, 16));
        QCOMPARE(form->Label2->pos(), QPoint(16, 64));
        QCOMPARE(form->Label3->pos(), QPoint(352, 224));
        QCOMPARE(form->Label1->font().pointSize(), 9);
        QCOMPARE(form->Edit1->font().pointSize(), 10);
        QCOMPARE(form->Button1->font().pointSize(), 8);
        // No two controls overlap, whatever face stands in for the designed one.
        const QList<QWidget*> controls{form->Label1, form->Label2, form->Label3, form->Edit1,
                                       form->Button1, form->Memo1, form->Button2};
        // Label1 starts at x 16 and shares its height with Edit1, which starts at x 248, so its
        // text may be at most 232 pixels wide before the two intersect.
        for (QWidget* a : controls)
            for (QWidget* b : controls)
                if (a != b) QVERIFY2(!a->geometry().intersects(b->geometry()), qPrintable(a->objectName() + b->objectName()));
    }

    // Each row: a sequence of clicks (c = İncele, i = BİLGİ), the word box's text, the caption and pane after.
    void states_data() {
        // The column names must be the ones states() fetches, and each row must give its values in
        // this order.
        QTest::addColumn<QString>("clicks");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("pane");
        QTest::newRow("initial to report") << "c" << "müzik" << ReportCaption << MuzikReport();
        QTest::newRow("initial to information") << "i" << "müzik" << " " << Information();
        QTest::newRow("report to information") << "ci" << "müzik" << " " << Information();
        QTest::newRow("information to report") << "ic" << "müzik" << ReportCaption << MuzikReport();
        QTest::newRow("report to report") << "cc" << "müzik" << ReportCaption << MuzikReport();
        // A second click must replace the text. If it were appended, the pane would hold the
        // information twice and differ from the list.
        QTest::newRow("information to information") << "ii" << "" << " " << Information();
        QTest::newRow("empty word") << "c" << "" << ReportCaption << QStringList{NoVowel};
    }
    void states() {
        QFETCH(QString, clicks);
        QFETCH(QString, word);
        QFETCH(QString, caption);
        QFETCH(QStringList, pane);
        form->Edit1->setText(word);
        // The clicks run from left to right, and only the state after the last is compared. A
        // letter other than c presses Button2.
        for (QChar c : clicks) Click(c == 'c' ? form->Button1 : form->Button2);
        QCOMPARE(form->Label2->text(), caption);
        QCOMPARE(Lines(*form), pane);
        // Neither button may change the word: the box is compared with what was put in, also after
        // several clicks.
        QCOMPARE(form->Edit1->text(), word);
        QVERIFY(form->Memo1->WordWrap());
    }

    // The caption loses its colon with the first report, so the label must become narrower. A
    // label of fixed width would fail here.
    void labelFitsItsCaption() {
        const int before = form->Label2->width();
        Click(form->Button1);
        QVERIFY(form->Label2->width() < before);
        QCOMPARE(form->Label2->width(), form->Label2->sizeHint().width());
    }

    // The tabs are counted from the word box: 1 reaches Button1, 2 the pane and 3 Button2. The
    // sign only chooses the modifier, so -3 also lands on Button2.
    void keyboard_data() {
        QTest::addColumn<int>("tabs");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("caption");
        QTest::newRow("Enter on İncele") << 1 << int(Qt::Key_Return) << ReportCaption;
        QTest::newRow("keypad Enter on İncele") << 1 << int(Qt::Key_Enter) << ReportCaption;
        QTest::newRow("keypad Enter, as the keypad sends it, on İncele") << -1 << int(Qt::Key_Enter) << ReportCaption;
        QTest::newRow("keypad Enter, as the keypad sends it, on BİLGİ") << -3 << int(Qt::Key_Enter) << " ";
        QTest::newRow("Space on İncele") << 1 << int(Qt::Key_Space) << ReportCaption;
        QTest::newRow("Enter on BİLGİ") << 3 << int(Qt::Key_Return) << " ";
        QTest::newRow("Space on BİLGİ") << 3 << int(Qt::Key_Space) << " ";
        // Enter in the word box presses no button: the caption keeps its colon and the pane stays
        // empty.
        QTest::newRow("Enter in the word box") << 0 << int(Qt::Key_Return) << InitialCaption;
    }
    void keyboard() {
        QFETCH(int, tabs);
        QFETCH(int, key);
        QFETCH(QString, caption);
        QTest::keyClicks(form->Edit1, "kitap");
        // A negative count of tabs: the key comes from the keypad, with KeypadModifier.
        const Qt::KeyboardModifiers modifiers = tabs < 0 ? Qt::KeypadModifier : Qt::NoModifier;
        // The focused widget is asked for anew in each round, since every Tab has moved the focus
        // on. Keys sent to the first widget would not walk along the chain.
        for (int i = 0; i < std::abs(tabs); ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
        QCOMPARE(form->Label2->text(), caption);
        if (tabs == 0) QCOMPARE(form->Memo1->Lines().Count(), 0u);
    }

    // Four Tabs go once round and end in the word box where they began. The Backtab from there
    // must wrap to the last stop, Button2.
    void tabOrder() {
        const QList<QWidget*> order{form->Button1, form->Memo1, form->Button2, form->Edit1};
        for (QWidget* next : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), form->Button2);
    }

    // The pane can be edited, and an editor may take Tab as a character. Here the text must stay
    // "ab" and the focus move on, or a keyboard user could not get past the pane.
    void tabLeavesThePaneWithoutATab() {
        form->Memo1->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(form->Memo1, "ab");
        QTest::keyClick(form->Memo1, Qt::Key_Tab);
        QCOMPARE(form->Memo1->toPlainText(), QStringLiteral("ab"));
        QCOMPARE(QApplication::focusWidget(), form->Button2);
    }

    // The Tab goes to Button1 and the Backtab returns, so the word box gets its focus from the
    // keyboard. The whole word is then selected, and typing replaces it.
    void wordBoxSelectsAllOnKeyboardFocus() {
        QTest::keyClicks(form->Edit1, "doktor");
        QTest::keyClick(form->Edit1, Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), form->Edit1);
        QCOMPARE(form->Edit1->selectedText(), QStringLiteral("doktor"));
    }

    void typedIntoThePaneIsGone_data() {
        QTest::addColumn<bool>("information");
        QTest::newRow("İncele") << false;
        QTest::newRow("BİLGİ") << true;
    }
    void typedIntoThePaneIsGone() {
        QFETCH(bool, information);
        form->Memo1->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(form->Memo1, "notes of my own");
        Click(information ? form->Button2 : form->Button1);
        QVERIFY(!form->Memo1->toPlainText().contains("notes"));
        // The word box is still empty, so the report is the one line about missing vowels. The
        // exact list also shows that no empty line is left over from the typed text.
        QCOMPARE(Lines(*form), information ? Information() : QStringList{NoVowel});
    }

    void informationText() {
        Click(form->Button2);
        const QStringList lines = Lines(*form);
        // The count and the lines picked out below are written here as well as in the file, so a
        // file that is wrong in the same way as the program would still be noticed.
        QCOMPARE(lines.size(), 17);
        QCOMPARE(lines[0], QStringLiteral(" "));
        QCOMPARE(lines[1], QString::fromUtf8("  Küçük ünlü uyumu kuralı iki yönlüdür:"));
        QCOMPARE(lines[14], QStringLiteral(" "));
        QCOMPARE(lines[15], QStringLiteral(" "));
        QVERIFY(lines[16].startsWith(QString::fromUtf8("   *Türk Dil Kurumu internet sitesi (https://")));
        QVERIFY(lines[16].endsWith(QString::fromUtf8(".gov.tr)nden alınmıştır.")));
        QCOMPARE(lines, Information());
        Click(form->Button2);
        // A second click leaves 17 lines, not 34.
        QCOMPARE(Lines(*form).size(), 17);
    }

    void longLineWrapsButStaysOneLine() {
        Click(form->Button2);
        QCOMPARE(form->Memo1->Lines().Count(), 17u);
        // Blocks are numbered from 0, so 5 is the sixth line. Its layout must have several rows on
        // the screen while the pane still counts 17 lines.
        const QTextBlock sixth = form->Memo1->document()->findBlockByNumber(5);
        QCOMPARE(sixth.text(), Information()[5]);
        QVERIFY(sixth.layout()->lineCount() > 1);
        QVERIFY(!form->Memo1->horizontalScrollBar()->isVisible());
    }

    void longTextStaysWhole() {
        // The k's and "ae" fill the first 255 characters, and 45 o's follow. An o after e would be
        // a rounded vowel after a flat one and break the rule, so the expected verdict holds only
        // if the o's from character 256 on do not count. The box itself must keep all 300.
        const QString text = QString(253, 'k') + "ae" + QString(45, 'o');
        form->Edit1->setText(text);
        QCOMPARE(form->Edit1->text().size(), 300);
        Click(form->Button1);
        QCOMPARE(form->Edit1->text(), text);
        QCOMPARE(Lines(*form), (QStringList{" ", Obeys}));
        // Typed past Qt's usual limit of 32767 characters, nothing is cut.
        form->Edit1->setText(QString(40000, 'a'));
        QCOMPARE(form->Edit1->text().size(), 40000);
    }

    // The same word as in states(), but through key events instead of setText(), so that the ü has
    // to survive the way in from the keyboard.
    void turkishLettersTypedAreKept() {
        Type(form->Edit1, QString::fromUtf8("müzik"));
        Click(form->Button1);
        QCOMPARE(form->Edit1->text(), QString::fromUtf8("müzik"));
        QCOMPARE(Lines(*form), MuzikReport());
    }

    void unusualInput_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QStringList>("pane");
        // Here u and U+0308 are two characters, yet the report must be that of müzik: the pair has
        // to count as the one vowel ü.
        QTest::newRow("decomposed ü") << QString::fromUtf8("mu\u0308zik") << MuzikReport();
        QTest::newRow("decomposed İ") << QString::fromUtf8("I\u0307ki") << QStringList{" ", Obeys};
        QTest::newRow("unmappable is no vowel") << QString::fromUtf8("жизнь") << QStringList{NoVowel};
        // The emoji takes two UTF-16 units and is no vowel, so a and o remain vowels 1 and 2 and
        // the flat-then-rounded rule is still broken.
        QTest::newRow("emoji between vowels") << QString::fromUtf8("a😀o") << QStringList{
            QString::fromUtf8("   Düz ünlüden sonra, yuvarlak ünlü gelemez. 1. ve 2. ünlülere dikkat ediniz."), " ", Breaks};
    }
    void unusualInput() {
        QFETCH(QString, word);
        QFETCH(QStringList, pane);
        form->Edit1->setText(word);
        Click(form->Button1);
        QCOMPARE(Lines(*form), pane);
        // The box must keep the text as it was entered. A decomposed ü may be read as one letter
        // for the report but not rewritten in the box.
        QCOMPARE(form->Edit1->text(), word);
    }

    void resizingMovesNothing() {
        QList<QRect> before;
        const auto geometries = [&] {
            QList<QRect> all;
            // The casts give the list one element type, since the form's controls are of different
            // classes.
            for (QWidget* w : {(QWidget*)form->Edit1, (QWidget*)form->Button1, (QWidget*)form->Memo1,
                               (QWidget*)form->Button2, (QWidget*)form->Label1, (QWidget*)form->Label3})
                all << w->geometry();
            return all;
        };
        before = geometries();
        form->resize(900, 700);
        // Events run for a moment, so that the layout has had its chance to move something before
        // the places are compared.
        QTest::qWait(20);
        QCOMPARE(geometries(), before);
        auto* area = form->findChild<QScrollArea*>();
        QVERIFY(area);
        QVERIFY(!area->verticalScrollBar()->isVisible());
        // This is smaller than the designed 484 by 243 both ways, so both scroll bars must appear.
        // The geometries are relative to the parent widget and stay equal even when the content
        // can be scrolled.
        form->resize(200, 120);
        QTest::qWait(20);
        QCOMPARE(geometries(), before);
        QVERIFY(area->horizontalScrollBar()->isVisible());
        QVERIFY(area->verticalScrollBar()->isVisible());
    }

    // What the program writes into the pane cannot be undone; what the user types can.
    void programWritesAreNotUndoable_data() {
        QTest::addColumn<bool>("information");
        QTest::addColumn<int>("lines");
        // In doktor a rounded wide o follows an o, so the report has three lines: the reason, a
        // line of one space and the verdict.
        QTest::newRow("report of doktor") << false << 3;
        QTest::newRow("rule information") << true << 17;
    }
    void programWritesAreNotUndoable() {
        QFETCH(bool, information);
        QFETCH(int, lines);
        form->Edit1->setText("doktor");
        Click(information ? form->Button2 : form->Button1);
        const QStringList written = Lines(*form);
        QCOMPARE(written.size(), lines);
        QVERIFY(!form->Memo1->document()->isUndoAvailable());
        form->Memo1->setFocus(Qt::MouseFocusReason);
        // Ctrl+Z is pressed as well, because it must leave the text alone and not only be reported
        // as unavailable.
        QTest::keyClick(form->Memo1, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Lines(*form), written);
        // The user's own typing stays undoable.
        QTest::keyClick(form->Memo1, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(form->Memo1, "x");
        QVERIFY(form->Memo1->document()->isUndoAvailable());
        // This undo may take back the "x" and nothing more. If the program's text were on the undo
        // stack too, it could disappear with it.
        QTest::keyClick(form->Memo1, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Lines(*form), written);
    }

    void spokenNames() {
        QAccessible::setActive(true);
        const auto name = [](QWidget* w) {
            QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
            return i ? i->text(QAccessible::Name) : QStringLiteral("<none>");
        };
        QCOMPARE(form->Label1->buddy(), static_cast<QWidget*>(form->Edit1));
        QVERIFY(!form->Label1->text().contains('&'));
        // The word box takes its name from its buddy label, whose text ends in a space, hence the
        // trimmed().
        QCOMPARE(name(form->Edit1).trimmed(), QString::fromUtf8("Küçük Ünlü Uyumu Aranacak Kelimeyi Yazınız:"));
        QCOMPARE(name(form->Memo1), QString::fromUtf8("İnceleme Sonuçları"));
        Click(form->Button2);  // Label2 reads " " now; the pane keeps its name
        QCOMPARE(name(form->Memo1), QString::fromUtf8("İnceleme Sonuçları"));
        QCOMPARE(name(form->Button1), QString::fromUtf8("İncele"));
        // The scroll area and the client area around the controls say nothing of their own.
        auto* area = form->findChild<QScrollArea*>();
        QVERIFY(area);
        QCOMPARE(name(area), QString());
        QCOMPARE(name(area->widget()), QString());
    }

    // Any style sheet leaves every control's font and place as designed.
    void fontsHoldUnderAStyleSheet() {
        // The form from init() was built without a style sheet and gives the measure. A second
        // form is built under one and compared with it.
        const QList<QWidget*> plain = Controls(*form);
        QList<QFont> fonts;
        QList<QRect> places;
        for (QWidget* w : plain) {
            fonts << w->font();
            places << w->geometry();
        }
        qApp->setStyleSheet(QStringLiteral("QToolTip { color: red; }"));
        auto styled = std::make_unique<TForm1>();
        styled->show();
        QVERIFY(QTest::qWaitForWindowExposed(styled.get()));
        const QList<QWidget*> controls = Controls(*styled);
        // Differences are collected and compared only after the style sheet is cleared. A failing
        // QCOMPARE returns at once, and in the loop it would leave the sheet on the application
        // for the tests that follow.
        QStringList differences;
        for (qsizetype i = 0; i < controls.size(); ++i) {
            const QFont f = controls[i]->font();
            if (f.family() != fonts[i].family() || f.pointSize() != fonts[i].pointSize())
                differences << controls[i]->objectName() + ": " + f.family() + " " + QString::number(f.pointSize());
            if (controls[i]->geometry() != places[i]) differences << controls[i]->objectName() + " moved";
        }
        styled.reset();
        qApp->setStyleSheet(QString());
        QCOMPARE(differences, QStringList());
        QCOMPARE(fonts[6].pointSize(), 8);  // the pane, in the form's font
        QVERIFY(places[2].right() < form->width());  // Label3 ends inside the window
    }

    // On a screen where the window fits, it opens at its designed place; the
    // second run of this test (a 1280x1024 screen at scale 2) expects the
    // least move that brings it onto the screen with a pixel to spare, for a
    // border of one device pixel that the scale rounds away.
    void placement() {
        // The run on the scaled screen sets this variable; without it the designed place is
        // expected. Both coordinates are compared as one string, so a failure shows the whole
        // position.
        const QString expected = qEnvironmentVariable("UYUM_EXPECTED_POSITION", QStringLiteral("192,124"));
        QCOMPARE(QStringLiteral("%1,%2").arg(form->pos().x()).arg(form->pos().y()), expected);
        QVERIFY2(form->screen()->availableGeometry().contains(form->frameGeometry()),
                 qPrintable(QStringLiteral("%1 %2").arg(form->frameGeometry().x()).arg(form->frameGeometry().right())));
        // A window manager that puts the frame a pixel past the edge after the
        // window was placed (its border, learnt late): the window comes back.
        const QRect available = form->screen()->availableGeometry();
        // QRect::right() is left + width - 1, so the + 2 puts the frame one pixel past the edge.
        // With an available right of 1279 and a frame 484 wide, the left is 797 and the right
        // 1280.
        form->move(available.right() - form->frameGeometry().width() + 2, form->y());
        QCOMPARE(form->frameGeometry().right(), available.right() + 1);
        // The form moves back while events run, so the position is polled. It must return to its
        // expected place, not just to somewhere on the screen.
        QTRY_COMPARE(QStringLiteral("%1,%2").arg(form->pos().x()).arg(form->pos().y()), expected);
        QVERIFY(available.contains(form->frameGeometry()));
    }

    void toolkitTextsAreTurkish_data() {
        QTest::addColumn<bool>("pane");
        QTest::newRow("pane") << true;
        QTest::newRow("word box") << false;
    }
    void toolkitTextsAreTurkish() {
        QFETCH(bool, pane);
        // In a scrolling text pane the viewport receives the mouse and context menu events, so the
        // event goes there and not to Memo1 itself.
        QWidget* target = pane ? form->Memo1->viewport() : static_cast<QWidget*>(form->Edit1);
        QStringList items;
        // The timer is set before the event is sent, so the menu is read and closed even if
        // showing it does not return until it is closed.
        QTimer::singleShot(50, [&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                // An action's text can hold a mnemonic and a shortcut: "&Geri al\tCtrl+Z" is
                // reduced to "Geri al". Separators have no text to compare.
                for (QAction* action : menu->actions())
                    if (!action->isSeparator()) items << action->text().remove('&').section('\t', 0, 0);
                menu->close();
            }
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), target->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(target, &event);
        QTRY_VERIFY(!items.isEmpty());
        for (const char* english : {"Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select All"})
            QVERIFY2(!items.contains(QLatin1String(english)), english);
        QVERIFY2(items.contains(QString::fromUtf8("Geri al")), qPrintable(items.join('|')));
        QVERIFY2(items.contains(QString::fromUtf8("Kes")), qPrintable(items.join('|')));
    }

    void iconsInEverySize() {
        QTRY_VERIFY(!QApplication::windowIcon().isNull());
        for (const QIcon& icon : {form->windowIcon(), QApplication::windowIcon()}) {
            const QList<QSize> sizes = icon.availableSizes();
            // Each size must be there as its own picture. Asking for a pixmap would not show this,
            // as an icon can scale a larger one down.
            for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) QVERIFY2(sizes.contains(QSize(size, size)), qPrintable(QString::number(size)));
        }
        // A 2x screen gets a 64-pixel picture for a 32-pixel icon, not 32 scaled up.
        QCOMPARE(form->windowIcon().pixmap(QSize(32, 32), 2.0).size(), QSize(64, 64));
    }

    void errorInAHandlerIsShownAndTheWindowStays() {
        // The pane fails after taking two lines, as a full memory would.
        form->Memo1->Lines().SetAppendFault([](std::size_t lines) {
            // The fault is given the number of lines, so the report of konsolos gets two lines
            // into the pane and fails on the third.
            if (lines == 2) throw std::runtime_error("Out of memory");
        });
        QString shown, title, detail, button;
        // This has to be queued before the click, which does not return while the message box is
        // open; the timer fires inside the box's own event loop. If no box appears, the strings
        // stay empty and the comparisons below fail.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box) {
                shown = box->text();
                title = box->windowTitle();
                detail = box->informativeText();
                if (!box->buttons().isEmpty()) button = box->buttons().first()->text().remove('&');
                // Closing the box lets the click return and the test go on.
                box->accept();
            }
        });
        form->Edit1->setText("konsolos");
        Click(form->Button1);
        QCOMPARE(title, QString::fromUtf8("Küçük Ünlü Uyumu"));
        QCOMPARE(shown, QString::fromUtf8("Beklenmeyen bir hata oluştu. Pencere açık kalıyor; işlemi yeniden deneyebilirsiniz."));
        QCOMPARE(detail, QStringLiteral("Out of memory"));
        QCOMPARE(button, QStringLiteral("Tamam"));
        QVERIFY(form->isVisible());
        // The lines taken before the failure stay in the pane.
        QCOMPARE(form->Memo1->Lines()[0],
                 QString::fromUtf8("   Yuvarlak ünlüden sonra, yuvarlak geniş ünlü gelemez. 1. ve 2. ünlülere dikkat ediniz."));
        // The window goes on working.
        form->Memo1->Lines().SetAppendFault(nullptr);
        form->Edit1->setText("kitap");
        Click(form->Button1);
        // Exactly two lines are left, so the next report has also cleared away what the failed one
        // had written.
        QCOMPARE(Lines(*form), (QStringList{" ", Obeys}));
    }
};

// The application object must exist before the first widget, and being declared first it is also
// destroyed last. The number of failed tests becomes the exit code, so 0 means that all passed.
int main(int argc, char** argv) {
    TApplication app(argc, argv);
    WindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "window_tests.moc"
