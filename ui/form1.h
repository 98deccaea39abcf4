// The main window.
#pragma once

#include <memory>

#include "controls.h"

namespace Ui {
class TForm1;
}

class TForm1 : public TForm {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The controls, as the form description creates them.
    TLabel* Label1;
    TEdit* Edit1;
    TButton* Button1;
    TLabel* Label2;
    TMemo* Memo1;
    TButton* Button2;
    TLabel* Label3;

public slots:
    void Button2Click();
    void Button1Click();
    void FormCreate();

private:
    std::unique_ptr<Ui::TForm1> form_;  // the description, applied
};
