// Renders the window with a report into a PNG, for the README.
#include <QTimer>

#include "controls.h"
#include "form1.h"

int main(int argc, char** argv) {
    TApplication Application(argc, argv);
    if (argc < 3) {
        qCritical("usage: screenshot WORD OUTPUT.png");
        return 2;
    }
    auto* Form1 = Application.CreateForm<TForm1>();
    Form1->Edit1->setText(QString::fromUtf8(argv[1]));
    Form1->Button1->click();
    const QString output = QString::fromLocal8Bit(argv[2]);
    QTimer::singleShot(500, [&] {
        const bool saved = Form1->grab().save(output);
        Application.exit(saved ? 0 : 1);
    });
    return Application.Run();
}
