// Appending code to the PCode store. Emission goes into the current line of
// the parse context. Lines are normally started at the end of the store; a
// for loop reserves its update lines ahead and later steps the context back
// over them (see CompileFor), so a new line is then the next reserved one.
#include "compiler/capacity_messages.h"
#include "compiler/compiler.h"

namespace velkor {

void Compiler::NewPCodeLine() {
    if (parse_.pcodeLineCount < store_.pcodeLineCount()) {
        // Inside reserved lines: they are empty until filled here.
        if (WordCount(parse_.pcodeLineCount + 1) != 0) {
            CapacityError(parse_.position, capacity::kLineWords);
            return;
        }
        ++parse_.pcodeLineCount;
        return;
    }
    if (!store_.NewPCodeLine()) {
        CapacityError(parse_.position, capacity::kPCodeLines);
        return;
    }
    parse_.pcodeLineCount = store_.pcodeLineCount();
}

void Compiler::EmitWord(Word word) {
    const int line = parse_.pcodeLineCount;
    if (!store_.EmitWord(line, word)) {
        CapacityError(parse_.position, capacity::kLineWords);
        return;
    }
    wordSources_.Record(line, WordCount(line), sourceLexeme_ != 0 ? sourceLexeme_ : parse_.position);
}

void Compiler::EmitIncompleteJump(Word opcode) {
    // The operand is appended later; keep room for it now.
    if (WordCount(parse_.pcodeLineCount) + 2 > kMaxLineWords) {
        CapacityError(parse_.position, capacity::kLineWords);
        return;
    }
    EmitWord(opcode);
}

void Compiler::CompleteJump(int line, int target) {
    if (!store_.EmitWord(line, target)) {
        CapacityError(parse_.position, capacity::kLineWords);
        return;
    }
    // The jump's operand belongs with the jump.
    const int word = WordCount(line);
    wordSources_.Record(line, word, wordSources_.LexemeAt(line, word - 1));
}

void Compiler::EmitOperator(int lexeme) {
    Word opcode = Op::NUL;
    switch (lexTable(lexeme).type) {
        case LexType::Plus: opcode = Op::PLUS; break;
        case LexType::Subtract: opcode = Op::SUBT; break;
        case LexType::Times: opcode = Op::MULT; break;
        case LexType::Divide: opcode = Op::DIV; break;
        case LexType::Mod: opcode = Op::MOD; break;
        case LexType::And: opcode = Op::AND; break;
        case LexType::Or: opcode = Op::OR; break;
        case LexType::Xor: opcode = Op::XOR; break;
        case LexType::Equals: opcode = Op::EQUL; break;
        case LexType::NotEquals: opcode = Op::NOEQ; break;
        case LexType::Less: opcode = Op::LESS; break;
        case LexType::More: opcode = Op::MORE; break;
        case LexType::LessEq: opcode = Op::LSEQ; break;
        case LexType::MoreEq: opcode = Op::MREQ; break;
        default: return;  // only binary operators are passed
    }
    const EmittingFor source(*this, lexeme);
    EmitWord(opcode);
}

int Compiler::WordCount(int line) const {
    return store_.ValidLine(line) ? store_.Line(line).wordCount : 0;
}

}  // namespace velkor
