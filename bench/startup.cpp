// Starts a window and writes one byte to standard output once it has been
// painted for the first time (the first paint event of any of its widgets
// starts the pass that paints them all), then quits. Built three times: the
// program's own form; for a fair comparison, a plain Qt program with the
// same seven controls in a scroll area and Qt's Turkish translations; and an
// empty QWidget on a bare QApplication.
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <unistd.h>

#ifdef UYUM_STARTUP_FORM
#include "controls.h"
#include "form1.h"
#else
#include <QApplication>
#endif
#ifdef UYUM_STARTUP_PLAIN
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTranslator>
#include <QVBoxLayout>
#endif

namespace {
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // The rest of the window paints in the same pass; report once it is done.
            QTimer::singleShot(0, [] {
                const char done = '1';
                (void)!::write(STDOUT_FILENO, &done, 1);
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    bool seen_ = false;
};
}  // namespace

int main(int argc, char** argv) {
    FirstPaint watch;
#ifdef UYUM_STARTUP_FORM
    TApplication Application(argc, argv);
    Application.installEventFilter(&watch);
    [[maybe_unused]] TForm1* Form1 = Application.CreateForm<TForm1>();
    return Application.Run();
#elif defined(UYUM_STARTUP_PLAIN)
    QApplication application(argc, argv);
    application.installEventFilter(&watch);
    QTranslator translator;
    if (translator.load(QStringLiteral("qtbase_tr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        application.installTranslator(&translator);
    QWidget window;
    window.setWindowTitle(QString::fromUtf8("Küçük Ünlü Uyumu"));
    auto* client = new QWidget;
    client->setFixedSize(484, 243);
    const auto place = [&](QWidget* w, int x, int y, int width, int height) { w->setParent(client); w->setGeometry(x, y, width, height); };
    place(new QLabel(QString::fromUtf8("Küçük Ünlü Uyumu Aranacak Kelimeyi Yazınız: ")), 16, 16, 230, 16);
    place(new QLineEdit, 248, 8, 129, 24);
    place(new QPushButton(QString::fromUtf8("İncele")), 392, 8, 81, 25);
    place(new QLabel(QString::fromUtf8("İnceleme Sonuçları:")), 16, 64, 100, 16);
    place(new QPlainTextEdit, 120, 64, 353, 153);
    place(new QPushButton(QString::fromUtf8("BİLGİ")), 16, 160, 97, 57);
    place(new QLabel(QStringLiteral("uyum")), 352, 224, 100, 16);
    auto* area = new QScrollArea;
    area->setWidget(client);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area);
    window.resize(484, 243);
    window.show();
    return application.exec();
#else
    QApplication application(argc, argv);
    application.installEventFilter(&watch);
    QWidget widget;
    widget.show();
    return application.exec();
#endif
}
