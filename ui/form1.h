// The main window.
#pragma once

#include "controls.h"
#include "ui_TForm1.h"

class TForm1 : public TForm, private Ui::TForm1 {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);

    // The controls, as the form description creates them.
    using Ui::TForm1::Label1;
    using Ui::TForm1::Edit1;
    using Ui::TForm1::Button1;
    using Ui::TForm1::Label2;
    using Ui::TForm1::Memo1;
    using Ui::TForm1::Button2;
    using Ui::TForm1::Label3;

public slots:
    void Button2Click();
    void Button1Click();
    void FormCreate();
};
