// Renders the window with a report into a PNG, for the README. With --menu,
// the pane's context menu is open too, and the picture is taken of the
// screen, where the menu is a window of its own.
#include <QContextMenuEvent>
#include <QMenu>
#include <QScreen>
#include <QTimer>

#include <cstring>

#include "controls.h"
#include "form1.h"

int main(int argc, char** argv) {
    TApplication Application(argc, argv);
    const bool menu = argc > 1 && std::strcmp(argv[1], "--menu") == 0;
    if (argc < 3 + menu) {
        qCritical("usage: screenshot [--menu] WORD OUTPUT.png");
        return 2;
    }
    auto* Form1 = Application.CreateForm<TForm1>();
    Form1->Edit1->setText(QString::fromUtf8(argv[1 + menu]));
    Form1->Button1->click();
    const QString output = QString::fromLocal8Bit(argv[2 + menu]);
    if (menu) {
        QTimer::singleShot(300, [&] {
            QWidget* pane = Form1->Memo1->viewport();
            const QPoint at(40, 4);
            QContextMenuEvent event(QContextMenuEvent::Mouse, at, pane->mapToGlobal(at));
            QApplication::sendEvent(pane, &event);
        });
    }
    QTimer::singleShot(800, [&] {
        bool saved;
        if (menu) {
            QRect area = Form1->frameGeometry();
            if (QWidget* popup = QApplication::activePopupWidget()) area = area.united(popup->frameGeometry());
            saved = Form1->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).save(output);
        } else {
            saved = Form1->grab().save(output);
        }
        Application.exit(saved ? 0 : 1);
    });
    return Application.Run();
}
