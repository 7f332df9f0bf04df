// Statements and control flow. Driven one statement start at a time: a
// control header is compiled and its construct pushed on the control stack;
// the construct is completed when the statement forming its body ends.
// Forward jumps stay incomplete at the end of their line until then.
#include <string>

#include "compiler/capacity_messages.h"
#include "compiler/compiler.h"

namespace velkor {

namespace {

// Indent PushControl adds for each ControlKind, indexed by kind. Only BodyBlock adds nothing, so a
// "{" opening a construct's body sits at the construct's own level: an If at level 3 and its body
// brace are both at 3.
constexpr int kIndentIncrement[8] = {1, 0, 1, 1, 1, 1, 1, 1};

bool IsLoopOrBranch(int kind) {
    return kind == ControlKind::If || kind == ControlKind::Else || kind == ControlKind::For ||
           kind == ControlKind::While;
}
bool IsDo(int kind) { return kind == ControlKind::DoStatement || kind == ControlKind::DoBlock; }

// "( <condition> )" messages of if (area 'i') and while (area 'w').
std::string ConditionMessage(char area, int number) {
    // Area 'i' names "if" and any other letter names "while". For example, ('w', 3) gives the "w3:
    // Missing ")"" text, and every number outside 1 to 3 gives the "Extra )" text.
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

void Compiler::CompileStatement() {
    const int i = parse_.position;
    switch (Type(i)) {
        case LexType::If:
            Lex(i).indent = TopIndent() + 3;
            RecordExpression("if", i);
            // The IFNO stays incomplete on the condition's line, and that line becomes the If's
            // control line, which CompleteConstructs later points past the body or into the else
            // part.
            if (CompileCondition(i, 'i', false)) EmitIncompleteJump(Op::IFNO);
            PushControl(ControlKind::If, parse_.pcodeLineCount, 0);
            // The position now rests on ")". A "{" right after it is retyped so it is pushed as a
            // BodyBlock, and the If is completed only when that block ends.
            MarkBodyBrace(parse_.position + 1);
            break;
        case LexType::For:
            CompileFor();
            break;
        case LexType::Do:
            Lex(i).indent = TopIndent() + 3;
            RecordExpression("do", i);
            if (Type(i + 1) == LexType::LBrace) {
                Lex(i + 1).type = LexType::BlockLBrace;
                // The control line is the next PCode line, where the body's code will start, and
                // CompileDoWhileTail jumps back to it.
                PushControl(ControlKind::DoBlock, parse_.pcodeLineCount + 1, 0);
            } else {
                PushControl(ControlKind::DoStatement, parse_.pcodeLineCount + 1, 0);
            }
            break;
        case LexType::LBrace:
            Lex(i).indent = TopIndent() + 3;
            [[fallthrough]];
        case LexType::BlockLBrace:
            if (Type(i + 1) == LexType::Semicolon) Lex(i + 1).indent = -1;
            // localCount_ is marked here so that CompileBlockEnd can restore it when this brace's
            // "}" arrives.
            PushControl(Type(i) == LexType::LBrace ? ControlKind::Block : ControlKind::BodyBlock,
                        parse_.pcodeLineCount, localCount_);
            break;
        case LexType::While:
            Lex(i).indent = TopIndent() + 3;
            RecordExpression("while", i);
            // The While is pushed with the number of the line CompileCondition is about to open.
            // That line is both the loop's return target and the home of its incomplete IFNO.
            PushControl(ControlKind::While, parse_.pcodeLineCount + 1, 0);
            if (CompileCondition(i, 'w', false)) EmitIncompleteJump(Op::IFNO);
            MarkBodyBrace(parse_.position + 1);
            break;
        case LexType::Identifier:
            Lex(i).indent = TopIndent() + 3;
            CompileSimpleStatement();
            // The semicolon is consumed first, so CompleteConstructs looks at the lexeme after it,
            // such as an "else" or a do loop's "while".
            if (Type(parse_.position + 1) == LexType::Semicolon) {
                ++parse_.position;
                CompleteConstructs();
            } else if (!HasError()) {
                Fail(parse_.position + 1, "c10: Semicolon needed after command");
            }
            break;
        case LexType::DoWhile:
            // Reached only through a "while" that CompleteConstructs retyped after a do body
            // ended.
            CompileDoWhileTail();
            break;
        case LexType::RBrace:
            CompileBlockEnd();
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
    // Retyping makes CompileStatement push the brace as BodyBlock rather than Block.
    if (Type(k) == LexType::LBrace) Lex(k).type = LexType::BlockLBrace;
}

// "( condition )" after the keyword at kw, leaving the position on the ")".
// True when the condition is complete; the caller emits the jump.
bool Compiler::CompileCondition(int kw, char area, bool lineStarted) {
    // The condition is parsed from kw + 2, inside the "(". ParseExpression returns the lexeme
    // where the expression stopped, or 0 on failure.
    if (Type(kw + 1) != LexType::LParen) {
        Fail(kw + 1, ConditionMessage(area, 1));
        return false;
    }
    // The do-while tail has already opened its line, so NOT and IFNO share the condition's line.
    if (!lineStarted) NewPCodeLine();
    const int r = ParseExpression(kw + 2);
    if (r == 0) {
        FailKeepPosition(ConditionMessage(area, 2));
        return false;
    }
    parse_.position = r;
    // Success needs ")" where the expression stopped and no second ")" after it. Otherwise a
    // second ")" gives message 4, a stop on an expression lexeme gives 2, and anything else gives
    // 3.
    if (Type(r) == LexType::RParen && Type(r + 1) != LexType::RParen) return true;
    if (Type(r) == LexType::RParen) Fail(r + 1, ConditionMessage(area, 4));
    else if (IsExpressionType(Type(r))) Fail(r, ConditionMessage(area, 2));
    else Fail(r, ConditionMessage(area, 3));
    return false;
}

void Compiler::CompileDoWhileTail() {
    const int i = parse_.position;
    if (Type(i - 1) != LexType::BlockRBrace) Lex(i).indent = TopIndent() + 2;
    // The do's control line is the first line of its body, the target of the backward jump.
    const int bodyLine = Top().line;
    NewPCodeLine();
    if (CompileCondition(i, 'w', true)) {
        // The condition is negated, so the IFNO that leaves a while loop on a false condition here
        // returns to the body while the condition holds.
        EmitWord(Op::NOT);
        EmitWord(Op::IFNO);
        EmitWord(bodyLine);
    }
    // On error the do stays on the stack and nothing further is completed.
    if (HasError()) return;
    PopControl();
    if (Type(parse_.position + 1) == LexType::Semicolon) {
        ++parse_.position;
        CompleteConstructs();
    } else {
        Fail(parse_.position + 1, "w6: Semicolon needed after \"do ... while\" loop");
    }
}

void Compiler::CompileBlockEnd() {
    const int i = parse_.position;
    // A method's own "{" is never pushed, so a "}" with the stack empty ends the method and
    // returns the parser to program level.
    if (controlTop_ == 0) {
        Lex(i).indent = 2;
        EndMethod(i);
        currentMethod_ = 0;
        parse_.state = ParserState::Program;
        CompleteConstructs();
        return;
    }
    const Tcontrolitem block = Top();
    if (IsDo(block.kind)) {
        Fail(i, "u6: \"WHILE\" expected instead of \"}\"");
        return;
    }
    // An If, Else, For or While on top means this "}" has no matching "{".
    if (block.kind != ControlKind::Block && block.kind != ControlKind::BodyBlock) {
        Fail(i, "u5: \"}\" does not match with a previous \"{\"");
        return;
    }
    // The retyping lets CompileDoWhileTail tell that a do body was a block.
    if (block.kind == ControlKind::BodyBlock) Lex(i).type = LexType::BlockRBrace;
    Lex(i).indent = BelowTopIndent() + 2;
    Lex(i).scopePCode = parse_.pcodeLineCount;
    // The count is restored before CloseScope, which deactivates the variables above this restored
    // count.
    localCount_ = block.localCountMark;
    CloseScope(block, i);
    PopControl();
    CompleteConstructs();
}

void Compiler::CompleteConstructs() {
    // One ending statement can complete several nested constructs. In "while (a) if (b) x();" the
    // ";" completes the If and then the While; the loop stops at a block, a do, the bottom entry
    // or an error.
    while (!HasError() && IsLoopOrBranch(Top().kind) && controlTop_ > 0) {
        const Tcontrolitem item = Top();
        switch (item.kind) {
            case ControlKind::If:
                // Before an else, the If's IFNO is pointed one line past a new JUMP that skips the
                // else part. That JUMP's line becomes the Else's control line, and the function
                // returns because the else body is still to come.
                if (Type(parse_.position + 1) == LexType::Else) {
                    Lex(parse_.position + 1).indent = BelowTopIndent() + 3;
                    NewPCodeLine();
                    const int jumpLine = parse_.pcodeLineCount;
                    EmitIncompleteJump(Op::JUMP);
                    CompleteJump(item.line, jumpLine + 1);
                    PopControl();
                    PushControl(ControlKind::Else, jumpLine, 0);
                    ++parse_.position;
                    MarkBodyBrace(parse_.position + 1);
                    return;
                }
                // The IFNO is pointed at the line after the body's last line.
                CompleteJump(item.line, parse_.pcodeLineCount + 1);
                break;
            case ControlKind::Else:
                RecordExpression("else", parse_.position);
                CompleteJump(item.line, parse_.pcodeLineCount + 1);
                break;
            case ControlKind::For:
                EndForLoop(item);
                break;
            default: {  // while
                // A new line jumps back to the condition line, and the condition's IFNO is pointed
                // past this jump so that it leaves the loop.
                NewPCodeLine();
                const int endLine = parse_.pcodeLineCount;
                EmitWord(Op::JUMP);
                EmitWord(item.line);
                CompleteJump(item.line, endLine + 1);
                break;
            }
        }
        PopControl();
    }
    // If the statement that just ended was a do's body, the next lexeme must be "while". It is
    // retyped so CompileStatement hands it to CompileDoWhileTail.
    if (!HasError() && controlTop_ > 0 && IsDo(Top().kind)) {
        if (Type(parse_.position + 1) == LexType::While) {
            Lex(parse_.position + 1).type = LexType::DoWhile;
        } else {
            ++parse_.position;
            Fail(parse_.position, "w7: \"while\" expected after \"do\"");
        }
    }
}

// --- control stack ----------------------------------------------------------

bool Compiler::PushControl(int kind, int line, int localCountMark) {
    // Entry 0 is the stack's bottom, so at most kMaxControlItems constructs can be open.
    if (controlTop_ >= kMaxControlItems) {
        CapacityError(parse_.position, capacity::kControlStack);
        return false;
    }
    const int belowIndent = Top().indent;
    Tcontrolitem& item = controlStack_[static_cast<std::size_t>(++controlTop_)];
    item.kind = static_cast<std::uint8_t>(kind);
    item.line = line;
    item.localCountMark = localCountMark;
    item.indent = belowIndent + kIndentIncrement[kind];
    item.testLine = 0;
    // Only variables declared after this mark can be deactivated when the construct closes.
    item.varCountMark = varCount_;
    return true;
}

void Compiler::PopControl() {
    // The stack never drops below entry 0, which Top returns while nothing is open.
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
    // Deactivation never starts before the current method's first variable.
    const int fromVar = item.varCountMark > methodFirstVar ? item.varCountMark : methodFirstVar;
    return DeactivateVariables(fromVar, localCount_, endLexeme);
}

}  // namespace velkor
