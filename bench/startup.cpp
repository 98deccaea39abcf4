// Starts a window and writes one byte to standard output once it has been
// painted for the first time (the first paint event of any of its widgets
// starts the pass that paints them all), then quits. Built twice: the program's own
// form, and an empty QWidget on a bare QApplication for comparison.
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
#else
    QApplication application(argc, argv);
    application.installEventFilter(&watch);
    QWidget widget;
    widget.show();
    return application.exec();
#endif
}
