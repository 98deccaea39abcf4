/*
 * Fills the main window's pane: one handler analyses the typed word, the other writes the fixed
 * rule text, each clearing the pane before it writes.
 */
#include "form1.h"

#include "captions.h"
#include "harmony.h"
#include "ui_TForm1.h"

TForm1::TForm1(QWidget* parent) : TForm(parent), form_(std::make_unique<Ui::TForm1>()) {
    form_->setupUi(this);
    Label1 = form_->Label1;
    Edit1 = form_->Edit1;
    Button1 = form_->Button1;
    Label2 = form_->Label2;
    Memo1 = form_->Memo1;
    Button2 = form_->Button2;
    Label3 = form_->Label3;
    // Comes last, since it moves the controls into a scroll area and then emits Create.
    FinishCreate();
}

// Defined here, where Ui::TForm1 is complete and unique_ptr can delete it.
TForm1::~TForm1() = default;

void TForm1::FormCreate() {
    Guard([&] { Memo1->Lines().Clear(); });
}

void TForm1::Button1Click() {
    Guard([&] {
        Memo1->Lines().Clear();
        Label2->SetCaption(uyum::ui::ReportCaption);
        const std::string word = Edit1->Text();
        uyum::AnalyseWord(word, Memo1->Lines());
    });
}

void TForm1::Button2Click() {
    Guard([&] {
        Label2->SetCaption(uyum::ui::InformationCaption);
        Memo1->Lines().Clear();
        Memo1->SetWordWrap(true);
        for (std::size_t line = 1; line < uyum::RuleInformationText.size(); ++line)
            Memo1->Lines().Append(uyum::RuleInformationText[line]);
        Memo1->Lines().Insert(0, uyum::RuleInformationText[0]);
    });
}
