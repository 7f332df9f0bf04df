// The for loop. Its code runs in this order of PCode lines:
//
//   init
//   A:        JUMP T
//   A+1..T-1: update          (one line; three for a call that saves the heap)
//   T:        test IFNO E+1
//             body
//   E:        JUMP A+1
//
// The update is written after the test, so its lines are reserved before
// the test is compiled and filled afterwards by stepping the current line
// back to A. An update that is a call of a method with local storage while
// the separate Heap Control Stack is off needs three lines (save the heap
// registers, call, restore them); every other update needs one.
#include "compiler/compiler.h"

namespace velkor {

void Compiler::CompileFor() {
    const int i = parse_.position;
    Lex(i).indent = TopIndent() + 3;
    RecordExpression("for", i);
    if (Type(i + 1) != LexType::LParen) {
        Fail(i + 1, "f1: \"( <init> ; <test> ; <update> )\" expected after \"for\"");
        return;
    }
    const int localMark = localCount_;
    const int varMark = varCount_;
    if (!CompileForInit()) return;

    const int updateLines = ForUpdateLineCount(parse_.position + 2);
    NewPCodeLine();
    const int jumpLine = parse_.pcodeLineCount;
    const int testLine = jumpLine + updateLines + 1;
    EmitWord(Op::JUMP);
    EmitWord(testLine);
    for (int k = 0; k < updateLines; ++k) NewPCodeLine();
    if (!PushControl(ControlKind::For, jumpLine + 1, localMark)) return;
    MutableTop().testLine = testLine;
    MutableTop().varCountMark = varMark;
    if (!CompileForTest()) return;

    const int afterTest = parse_.pcodeLineCount;
    parse_.pcodeLineCount = jumpLine;
    CompileSimpleStatement();
    parse_.pcodeLineCount = afterTest;
    if (HasError()) return;

    if (Type(parse_.position + 1) == LexType::RParen) {
        ++parse_.position;
        MarkBodyBrace(parse_.position + 1);
    } else {
        Fail(parse_.position + 1, "f6: \")\" expected after \"for ( <init> ; <test> ; <update>\"");
    }
}

bool Compiler::CompileForInit() {
    const int i = parse_.position;
    const int type = Type(i + 2);
    if (type == LexType::Identifier) {
        parse_.position = i + 2;
        CompileSimpleStatement();
    } else if (type == LexType::Int || type == LexType::BooleanKw) {
        const bool isInt = type == LexType::Int;
        if (Type(i + 3) != LexType::Identifier) {
            Fail(i + 3, isInt ? "v2: \"int\" must be followed by variable name"
                              : "v3: \"boolean\" must be followed by variable name");
            return false;
        }
        parse_.position = i + 3;
        DeclareVariable(parse_.position, false, isInt ? "int" : "boolean", kPassValue);
        if (!HasError()) CompileSimpleStatement();
    } else {
        Fail(i + 2, "f2: simple assignment expected within \"for ( ... ;\" structure");
        return false;
    }
    return !HasError();
}

// Lines the update needs; the test starts at testStart and ends at the
// first lexeme that cannot occur in an expression, normally the ";".
int Compiler::ForUpdateLineCount(int testStart) const {
    int k = testStart;
    while (k <= lexCount_ && IsExpressionType(Type(k))) ++k;
    if (Type(k) != LexType::Semicolon) return 1;
    int method = 0;
    if (ClassifySimpleStatement(k + 1, method) == SimpleKind::MethodCall && CallNeedsHeapLines(method)) return 3;
    return 1;
}

bool Compiler::CompileForTest() {
    if (Type(parse_.position + 1) != LexType::Semicolon) {
        Fail(parse_.position + 1, "f3: Semicolon needed after \"for ( <init>\"");
        return false;
    }
    NewPCodeLine();
    const int r = ParseExpression(parse_.position + 2);
    if (r == 0) {
        FailKeepPosition("f4: Expression syntax in \"for\" test is incorrect");
        return false;
    }
    parse_.position = r;
    if (Type(r) == LexType::Semicolon) {
        EmitIncompleteJump(Op::IFNO);
        parse_.position = r + 1;
        return !HasError();
    }
    Fail(r, IsExpressionType(Type(r)) ? "f4: Expression syntax in \"for\" test is incorrect"
                                      : "f5: Semicolon needed after \"for ( <init> ; <test>\"");
    return false;
}

void Compiler::EndForLoop(const Tcontrolitem& loop) {
    NewPCodeLine();
    const int endLine = parse_.pcodeLineCount;
    EmitWord(Op::JUMP);
    EmitWord(loop.line);
    CompleteJump(loop.testLine, endLine + 1);
    localCount_ = loop.localCountMark;
    if (CloseScope(loop, parse_.position) > 0) Lex(parse_.position).scopePCode = endLine;
}

}  // namespace velkor
