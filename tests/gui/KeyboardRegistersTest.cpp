// The keyboard registers: every key down on the ladder view sets the PK register named
// by its virtual-key code, every key up clears it, before the view handles the key.
#include <QtTest>

#include "editor/CRivo5View.h"
#include "editor/VirtualKeys.h"
#include "model/CRivo5Doc.h"
#include "runtime/RegisterMap.h"

namespace tavo::gui {

class KeyboardRegistersTest : public QObject {
  Q_OBJECT

  static std::int32_t Pk(const CRivo5Doc& doc, int code) {
    // Offsets the key code from the PK family's first address, so code 0x27 reads the register
    // 0x27 places past it.
    return doc.compiledProgram.memory.Get(Family(RegisterFamily::PK).firstAddress + static_cast<std::uint32_t>(code));
  }

 private slots:
  void codesFollowTheVirtualKeyTable() {
    struct Case {
      int key;
      Qt::KeyboardModifiers modifiers;
      int code;
    };
    // Shift leaves a letter's code alone, while the keypad modifier changes a digit's: Key_5 gives
    // 0x35 from the main row but 0x65 from the keypad. Key_Exclam shares 0x31 with its digit key,
    // and a key the table does not know gives -1.
    for (const Case& c : {Case{Qt::Key_Left, {}, 0x25}, Case{Qt::Key_A, {}, 0x41}, Case{Qt::Key_A, Qt::ShiftModifier, 0x41},
                          Case{Qt::Key_5, {}, 0x35}, Case{Qt::Key_5, Qt::KeypadModifier, 0x65},
                          Case{Qt::Key_F12, {}, 0x7B}, Case{Qt::Key_Return, {}, 0x0D}, Case{Qt::Key_Exclam, {}, 0x31},
                          Case{Qt::Key_Control, {}, 0x11}, Case{Qt::Key_Escape, {}, 0x1B},
                          Case{Qt::Key_unknown, {}, -1}}) {
      QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers);
      QCOMPARE(VirtualKeyCode(event), c.code);
    }
  }

  void theViewMirrorsKeysIntoPkRegisters() {
    CRivo5Doc doc;
    doc.ladderColumnCount = 8;
    doc.gridWidth = 8;
    CRivo5View view(doc);
    view.resize(640, 480);
    view.show();
    // The register goes to 1 and the view still handles the key, so the cursor ends on column 2.
    QTest::keyPress(&view, Qt::Key_Right);
    QCOMPARE(Pk(doc, 0x27), 1);
    QCOMPARE(view.ViewState().cursorColumn, 2);
    QTest::keyRelease(&view, Qt::Key_Right);
    QCOMPARE(Pk(doc, 0x27), 0);
    // A letter sets its register as well: Q gives 0x51.
    QTest::keyPress(&view, Qt::Key_Q);
    QCOMPARE(Pk(doc, 0x51), 1);
  }
};

}  // namespace tavo::gui

QTEST_MAIN(tavo::gui::KeyboardRegistersTest)
#include "KeyboardRegistersTest.moc"
