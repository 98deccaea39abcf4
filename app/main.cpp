// The window program: one form, the message loop, exit code 0.
#include "controls.h"
#include "form1.h"

int main(int argc, char** argv) {
    TApplication Application(argc, argv);
    [[maybe_unused]] TForm1* Form1 = Application.CreateForm<TForm1>();
    return Application.Run();
}
