#include "form1.h"

#include "captions.h"
#include "harmony.h"

TForm1::TForm1(QWidget* parent) : TForm(parent) {
    setupUi(this);
    FinishCreate();
}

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
