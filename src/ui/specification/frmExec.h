#pragma once
#include <QDialog>

#include <array>

#include "ui/widgets/ImageList.h"

class PictureBox;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QPushButton;
class QRadioButton;
class QStyle;

// The execute dialog of the specification window: what the execution
// writes back into the assembly and its drawing, whether and how it writes
// the specification workbook, and the number of its first sheet. The boxes
// store their settings the moment they change; the output choices are
// stored by either button; "&Выполнить" then has the execution run.
// Positions are twips inside the dialog or inside a frame.
class frmExec : public QDialog {
    Q_OBJECT
public:
    explicit frmExec(QWidget* parent = nullptr);

    // Reads the execute options and sets every control from them and from
    // the document's title-page mark.
    void Form_Load();
    // The rules of a check box whose state changed, of an output kind that
    // became selected and of a button pressed (0 "&Выполнить", 1 "Отмена").
    void chkBox_Click(int Index);
    void optAct_Click(int Index);
    void cmdBtn_Click(int Index);
    // The first-sheet list is open only for a printed specification of a
    // document without a title page.
    void FirstPageNumberEnabled();

    // Frames: 0 Excel output, 1 assembly drawing, 2 the assembly, 3 its
    // components; each with its picture at the top left.
    std::array<QGroupBox*, 4> fraAct{};
    QLabel* imgExcel = nullptr;
    QLabel* imgAsse = nullptr;
    QLabel* imgDraw = nullptr;
    QLabel* imgComp = nullptr;
    // Indexes 0, 1, 2, 5, 6, 7, 8, 10, 11, 18, 19 and 20; the others are
    // empty places.
    std::array<QCheckBox*, 21> chkBox{};
    std::array<QRadioButton*, 2> optAct{};
    QLabel* lblVarSp = nullptr;
    // 0 form A, 1 form B, 2 and 3 the same in grey; one shows at a time.
    std::array<PictureBox*, 4> picVarSp{};
    QLabel* lblFirstPageNumber = nullptr;
    QComboBox* cboFirstPageNumber = nullptr;
    std::array<QPushButton*, 2> cmdBtn{};

signals:
    // "&Выполнить", once the options are stored, the dialog hidden and its
    // owner shown: the execution runs with the first sheet's number and has
    // returned when the signal does.
    void Execute(qint32 nFirstPageNumber);

protected:
    // Esc is "Отмена"; the close box only closes.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ExecOptionsLoad();
    void CreateControls();
    // Shows the form letter's picture, coloured while the Excel box is
    // ticked, grey while it is clear.
    void VarSpPictureShow();

    ImageList m_images;
    // Sets the frames' captions in from their corners; owned by the dialog.
    QStyle* m_captionStyle = nullptr;
    bool mbLoad = false;
    // Up while chkBox_Click changes chkBox(10) itself.
    bool mbChkBoxGuard = false;
};
