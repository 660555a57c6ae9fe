#include "notices/nolettersform.h"

#include "platform/buttons.h"
#include "platform/controls.h"

TNoLettersForm *NoLettersForm = nullptr;

namespace {
constexpr QPoint OuterPosition(273, 104); // from the corner of its owner's monitor
constexpr QSize OuterSize(264, 232);
constexpr QRect MemoGeometry(32, 8, 169, 129);
constexpr QRect BitBtn1Geometry(72, 144, 89, 33);
} // namespace

TNoLettersForm::TNoLettersForm(TForm *owner)
    // The caption's spelling is the one the program has always shipped with.
    : TForm(QStringLiteral("Save keystrokss"), TBorderStyle::bsSizeable, TPosition::poDesigned,
            OuterSize, owner, OuterPosition)
{
    setObjectName(QStringLiteral("NoLettersForm"));
    SetFont(MakeFont(QStringLiteral("System"), 13), rtl::clWindowText);
    NoLettersMemo = new TMemo(Client(), "NoLettersMemo", MemoGeometry, rtl::clLime,
                              {
                                  QStringLiteral("You must enter a year in "),
                                  QStringLiteral("numeric format."),
                                  QString(),
                                  QStringLiteral("For example, enter the "),
                                  QStringLiteral("year denoting the turn"),
                                  QStringLiteral("of the century as 2000,"),
                                  QStringLiteral("not Two thousand."),
                              },
                              false);
    NoLettersMemo->SetWantReturns(false);
    NoLettersMemo->setEnabled(false);
    BitBtn1 = new TBitBtn(Client(), "BitBtn1", TBitBtnKind::bkOK, BitBtn1Geometry);
    // What a screen reader says when the window opens.
    setAccessibleDescription(NoLettersMemo->toPlainText());
    setTabOrder(NoLettersMemo, BitBtn1);
    BitBtn1->setFocus(); // the disabled memo cannot take it
    connect(BitBtn1, &TBitBtn::clicked, this, &TNoLettersForm::BitBtn1Click);
}

void TNoLettersForm::BitBtn1Click()
{
    close();
}
