// Statements and control flow. Driven one statement start at a time: a
// control header is compiled and its construct pushed on the control stack;
// the construct is completed when the statement forming its body ends.
// Forward jumps stay incomplete at the end of their line until then.
#include <string>

#include "compiler/capacity_messages.h"
#include "compiler/compiler.h"

namespace velkor {

namespace {

constexpr int kIndentIncrement[8] = {1, 0, 1, 1, 1, 1, 1, 1};

bool IsLoopOrBranch(int kind) {
    return kind == ControlKind::If || kind == ControlKind::Else || kind == ControlKind::For ||
           kind == ControlKind::While;
}
bool IsDo(int kind) { return kind == ControlKind::DoStatement || kind == ControlKind::DoBlock; }

// "( <condition> )" messages of if (area 'i') and while (area 'w').
std::string ConditionMessage(char area, int number) {
    const std::string keyword = area == 'i' ? "if" : "while";
    std::string s(1, area);
    s += std::to_string(number);
    switch (number) {
        case 1: return s + ": \"( <condition> )\" expected after \"" + keyword + "\"";
        case 2: return s + ": Expression syntax in \"" + keyword + "\" condition is incorrect";
        case 3: return s + ": Missing \")\" after \"" + keyword + "\" condition";
        default: return s + ": Extra \")\" after \"" + keyword + "\" condition";
    }
}

}  // namespace

void Compiler::CompileStatement(ParseContext& c) {
    const int i = c.position;
    switch (Type(i)) {
        case LexType::If:
            Lex(i).indent = TopIndent() + 3;
            RecordExpression("if", i);
            if (CompileCondition(c, i, 'i', false)) EmitIncompleteJump(c, Op::IFNO);
            PushControl(c, ControlKind::If, c.pcodeLineCount, 0);
            MarkBodyBrace(c.position + 1);
            break;
        case LexType::For:
            CompileFor(c);
            break;
        case LexType::Do:
            Lex(i).indent = TopIndent() + 3;
            RecordExpression("do", i);
            if (Type(i + 1) == LexType::LBrace) {
                Lex(i + 1).type = LexType::BlockLBrace;
                PushControl(c, ControlKind::DoBlock, c.pcodeLineCount + 1, 0);
            } else {
                PushControl(c, ControlKind::DoStatement, c.pcodeLineCount + 1, 0);
            }
            break;
        case LexType::LBrace:
            Lex(i).indent = TopIndent() + 3;
            [[fallthrough]];
        case LexType::BlockLBrace:
            if (Type(i + 1) == LexType::Semicolon) Lex(i + 1).indent = -1;
            PushControl(c, Type(i) == LexType::LBrace ? ControlKind::Block : ControlKind::BodyBlock,
                        c.pcodeLineCount, localCount_);
            break;
        case LexType::While:
            Lex(i).indent = TopIndent() + 3;
            RecordExpression("while", i);
            PushControl(c, ControlKind::While, c.pcodeLineCount + 1, 0);
            if (CompileCondition(c, i, 'w', false)) EmitIncompleteJump(c, Op::IFNO);
            MarkBodyBrace(c.position + 1);
            break;
        case LexType::Identifier:
            Lex(i).indent = TopIndent() + 3;
            CompileSimpleStatement(c);
            if (Type(c.position + 1) == LexType::Semicolon) {
                ++c.position;
                CompleteConstructs(c);
            } else if (!HasError()) {
                Fail(c.position + 1, "c10: Semicolon needed after command");
            }
            break;
        case LexType::DoWhile:
            CompileDoWhileTail(c);
            break;
        case LexType::RBrace:
            CompileBlockEnd(c);
            break;
        case LexType::Void:
            Fail(i, "m12: \"void\" cannot be used within method");
            break;
        case LexType::Semicolon:
            break;  // an empty statement completes nothing
        default:
            Fail(i, "u2: Statement cannot begin with " + lexTable(i).text);
            break;
    }
}

void Compiler::MarkBodyBrace(int k) {
    if (Type(k) == LexType::LBrace) Lex(k).type = LexType::BlockLBrace;
}

// "( condition )" after the keyword at kw, leaving the position on the ")".
// True when the condition is complete; the caller emits the jump.
bool Compiler::CompileCondition(ParseContext& c, int kw, char area, bool lineStarted) {
    if (Type(kw + 1) != LexType::LParen) {
        Fail(kw + 1, ConditionMessage(area, 1));
        return false;
    }
    if (!lineStarted) NewPCodeLine(c);
    const int r = ParseExpression(c, kw + 2);
    if (r == 0) {
        FailKeepPosition(ConditionMessage(area, 2));
        return false;
    }
    c.position = r;
    if (Type(r) == LexType::RParen && Type(r + 1) != LexType::RParen) return true;
    if (Type(r) == LexType::RParen) Fail(r + 1, ConditionMessage(area, 4));
    else if (IsExpressionType(Type(r))) Fail(r, ConditionMessage(area, 2));
    else Fail(r, ConditionMessage(area, 3));
    return false;
}

void Compiler::CompileDoWhileTail(ParseContext& c) {
    const int i = c.position;
    if (Type(i - 1) != LexType::BlockRBrace) Lex(i).indent = TopIndent() + 2;
    const int bodyLine = Top().line;
    NewPCodeLine(c);
    if (CompileCondition(c, i, 'w', true)) {
        EmitWord(c, Op::NOT);
        EmitWord(c, Op::IFNO);
        EmitWord(c, bodyLine);
    }
    if (HasError()) return;
    PopControl();
    if (Type(c.position + 1) == LexType::Semicolon) {
        ++c.position;
        CompleteConstructs(c);
    } else {
        Fail(c.position + 1, "w6: Semicolon needed after \"do ... while\" loop");
    }
}

void Compiler::CompileBlockEnd(ParseContext& c) {
    const int i = c.position;
    if (controlTop_ == 0) {
        Lex(i).indent = 2;
        EndMethod(c, i);
        currentMethod_ = 0;
        c.state = ParserState::Program;
        CompleteConstructs(c);
        return;
    }
    const Tcontrolitem block = Top();
    if (IsDo(block.kind)) {
        Fail(i, "u6: \"WHILE\" expected instead of \"}\"");
        return;
    }
    if (block.kind != ControlKind::Block && block.kind != ControlKind::BodyBlock) {
        Fail(i, "u5: \"}\" does not match with a previous \"{\"");
        return;
    }
    if (block.kind == ControlKind::BodyBlock) Lex(i).type = LexType::BlockRBrace;
    Lex(i).indent = BelowTopIndent() + 2;
    Lex(i).scopePCode = c.pcodeLineCount;
    localCount_ = block.localCountMark;
    CloseScope(block, i);
    PopControl();
    CompleteConstructs(c);
}

void Compiler::CompleteConstructs(ParseContext& c) {
    while (!HasError() && IsLoopOrBranch(Top().kind) && controlTop_ > 0) {
        const Tcontrolitem item = Top();
        switch (item.kind) {
            case ControlKind::If:
                if (Type(c.position + 1) == LexType::Else) {
                    Lex(c.position + 1).indent = BelowTopIndent() + 3;
                    NewPCodeLine(c);
                    const int jumpLine = c.pcodeLineCount;
                    EmitIncompleteJump(c, Op::JUMP);
                    CompleteJump(item.line, jumpLine + 1);
                    PopControl();
                    PushControl(c, ControlKind::Else, jumpLine, 0);
                    ++c.position;
                    MarkBodyBrace(c.position + 1);
                    return;
                }
                CompleteJump(item.line, c.pcodeLineCount + 1);
                break;
            case ControlKind::Else:
                RecordExpression("else", c.position);
                CompleteJump(item.line, c.pcodeLineCount + 1);
                break;
            case ControlKind::For:
                EndForLoop(c, item);
                break;
            default: {  // while
                NewPCodeLine(c);
                const int endLine = c.pcodeLineCount;
                EmitWord(c, Op::JUMP);
                EmitWord(c, item.line);
                CompleteJump(item.line, endLine + 1);
                break;
            }
        }
        PopControl();
    }
    if (!HasError() && controlTop_ > 0 && IsDo(Top().kind)) {
        if (Type(c.position + 1) == LexType::While) {
            Lex(c.position + 1).type = LexType::DoWhile;
        } else {
            ++c.position;
            Fail(c.position, "w7: \"while\" expected after \"do\"");
        }
    }
}

// --- control stack ----------------------------------------------------------

bool Compiler::PushControl(ParseContext& c, int kind, int line, int localCountMark) {
    if (controlTop_ >= kMaxControlItems) {
        CapacityError(c.position, capacity::kControlStack);
        return false;
    }
    const int belowIndent = Top().indent;
    Tcontrolitem& item = controlStack_[static_cast<std::size_t>(++controlTop_)];
    item.kind = static_cast<std::uint8_t>(kind);
    item.line = line;
    item.localCountMark = localCountMark;
    item.indent = belowIndent + kIndentIncrement[kind];
    item.testLine = 0;
    item.varCountMark = varCount_;
    return true;
}

void Compiler::PopControl() {
    if (controlTop_ > 0) --controlTop_;
}

const Tcontrolitem& Compiler::Top() const { return controlStack_[static_cast<std::size_t>(controlTop_)]; }
Tcontrolitem& Compiler::MutableTop() { return controlStack_[static_cast<std::size_t>(controlTop_)]; }
int Compiler::TopIndent() const { return Top().indent; }
int Compiler::BelowTopIndent() const {
    return controlTop_ > 0 ? controlStack_[static_cast<std::size_t>(controlTop_ - 1)].indent : 0;
}

// Ends the scope a construct opened: its variables (all declared after it
// was pushed, with indexes above the restored localCount) become inactive.
int Compiler::CloseScope(const Tcontrolitem& item, int endLexeme) {
    const int methodFirstVar = methodTable_[static_cast<std::size_t>(currentMethod_)].firstVar;
    const int fromVar = item.varCountMark > methodFirstVar ? item.varCountMark : methodFirstVar;
    return DeactivateVariables(fromVar, localCount_, endLexeme);
}

}  // namespace velkor
