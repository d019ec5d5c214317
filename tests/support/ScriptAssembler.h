// A small assembler for the byte-coded scripts the game interprets (event,
// AI and command-list scripts): tests and fuzz seed generators write a
// script as readable rows against an opcode table that the interpreter's
// tests supply. Header-only, so fuzz harnesses may include it without
// linking anything.
//
// One row a line:
//     loop:                   a label (one or more, before a row or alone)
//     wait 30                 an opcode by name and its operands
//     jump_if 2, loop         a label as an operand: its offset (or address)
//     0x7F 1 0x1234:2         an opcode by byte; a byte the table does not
//                             know takes 1-byte operands unless ":2" or
//                             ":3" gives the width
//     .db 1 2 3               raw bytes; .dw words, .dl three-byte values
//     ; or // to the end of the line is a comment
// Numbers are decimal, -decimal, 0x hex or $hex; operands are separated by
// spaces or commas. Values are written little-endian.
#pragma once

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace scriptasm {

// One operand as the interpreter reads it.
enum class Operand : uint8_t {
    kByte,      // 1 byte: a value, or a label's address that fits
    kWord,      // 2 bytes: a value, or a label's 16-bit address
    kLong,      // 3 bytes: a value, or a label's 24-bit address
    kBranch8,   // a signed 8-bit distance to a label
    kBranch16,  // a signed 16-bit distance to a label
};

struct Opcode {
    std::string name;           // letters, digits and '_', not starting with a digit
    std::vector<uint8_t> code;  // the opcode's own bytes (one or more)
    std::vector<Operand> operands;
};

// Where an interpreter counts a branch distance from.
enum class BranchBase {
    kNextRow,      // the byte after the whole row
    kOperand,      // the distance's own first byte
    kRowStart,     // the row's first opcode byte
};

struct OpcodeTable {
    std::vector<Opcode> opcodes;
    BranchBase branchBase = BranchBase::kNextRow;
};

struct Script {
    std::vector<uint8_t> bytes;
    std::map<std::string, uint32_t, std::less<>> labels;  // offsets from the script's start
    std::string error;  // "line N: ..." for the first fault; empty when assembled
    bool ok() const { return error.empty(); }
};

namespace detail {

inline int operandSize(Operand operand) {
    switch (operand) {
    case Operand::kByte:
    case Operand::kBranch8: return 1;
    case Operand::kWord:
    case Operand::kBranch16: return 2;
    case Operand::kLong: return 3;
    }
    return 1;
}

inline bool isBranch(Operand operand) { return operand == Operand::kBranch8 || operand == Operand::kBranch16; }

inline Operand valueOperand(int size) { return size == 3 ? Operand::kLong : size == 2 ? Operand::kWord : Operand::kByte; }

// A value of `size` bytes: signed or unsigned, -2^(8n-1) to 2^(8n)-1.
inline bool fitsValue(int64_t value, int size) {
    const int64_t span = int64_t{1} << (8 * size);
    return value >= -span / 2 && value < span;
}

inline bool fitsSigned(int64_t value, int size) {
    const int64_t half = int64_t{1} << (8 * size - 1);
    return value >= -half && value < half;
}

inline void put(std::vector<uint8_t>& bytes, size_t at, int64_t value, int size) {
    for (int i = 0; i < size; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
}

inline bool isIdentifier(std::string_view text) {
    if (text.empty() || std::isdigit(static_cast<unsigned char>(text[0])) != 0) return false;
    for (char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c)) == 0 && c != '_') return false;
    }
    return true;
}

// Decimal, -decimal, 0x hex or $hex, within +-2^32.
inline bool parseNumber(std::string_view text, int64_t* value) {
    bool negative = false;
    if (!text.empty() && text[0] == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    } else if (text.size() > 1 && text[0] == '$') {
        base = 16;
        text.remove_prefix(1);
    }
    if (text.empty() || text.size() > 10) return false;
    int64_t result = 0;
    for (char c : text) {
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0 || digit >= base) return false;
        result = result * base + digit;
    }
    if (result > (int64_t{1} << 32)) return false;
    *value = negative ? -result : result;
    return true;
}

// The line cut at its comment and split at spaces, tabs and commas.
inline std::vector<std::string_view> tokens(std::string_view line) {
    const size_t semicolon = line.find(';');
    const size_t slashes = line.find("//");
    line = line.substr(0, std::min(semicolon, slashes));
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == ',' || line[i] == '\r')) ++i;
        size_t end = i;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != ',' && line[end] != '\r') {
            ++end;
        }
        if (end > i) out.push_back(line.substr(i, end - i));
        i = end;
    }
    return out;
}

// A label operand left to fill in once every label is known.
struct Fixup {
    size_t at;
    Operand operand;
    std::string label;
    size_t base;  // branches: the offset the distance counts from
    int line;
};

class Assembler {
public:
    Assembler(const OpcodeTable& table, uint32_t origin) : table_(table), origin_(origin) {}

    Script run(std::string_view source) {
        if (!checkTable()) return std::move(script_);
        int line = 0;
        size_t start = 0;
        while (start <= source.size() && script_.ok()) {
            ++line;
            const size_t end = std::min(source.find('\n', start), source.size());
            row(tokens(source.substr(start, end - start)), line);
            start = end + 1;
        }
        for (size_t i = 0; i < fixups_.size() && script_.ok(); ++i) resolve(fixups_[i]);
        if (!script_.ok()) script_.bytes.clear();
        return std::move(script_);
    }

private:
    bool fail(int line, const std::string& message) {
        if (script_.ok()) script_.error = (line > 0 ? "line " + std::to_string(line) + ": " : "") + message;
        return false;
    }

    bool checkTable() {
        std::map<std::string, int, std::less<>> names;
        std::map<std::vector<uint8_t>, int> codes;
        for (const Opcode& op : table_.opcodes) {
            if (!isIdentifier(op.name)) return fail(0, "opcode table: bad name '" + op.name + "'");
            if (op.code.empty()) return fail(0, "opcode table: '" + op.name + "' has no code");
            if (++names[op.name] > 1) return fail(0, "opcode table: '" + op.name + "' twice");
            if (++codes[op.code] > 1) return fail(0, "opcode table: the code of '" + op.name + "' twice");
        }
        return true;
    }

    const Opcode* findByName(std::string_view name) const {
        for (const Opcode& op : table_.opcodes) {
            if (op.name == name) return &op;
        }
        return nullptr;
    }

    const Opcode* findByByte(int64_t code) const {
        for (const Opcode& op : table_.opcodes) {
            if (op.code.size() == 1 && op.code[0] == code) return &op;
        }
        return nullptr;
    }

    void row(std::vector<std::string_view> parts, int line) {
        size_t first = 0;
        while (first < parts.size() && parts[first].size() > 1 && parts[first].back() == ':') {
            const std::string_view name = parts[first].substr(0, parts[first].size() - 1);
            if (!isIdentifier(name)) {
                fail(line, "bad label '" + std::string(name) + "'");
                return;
            }
            if (!script_.labels.emplace(std::string(name), static_cast<uint32_t>(script_.bytes.size())).second) {
                fail(line, "label '" + std::string(name) + "' defined twice");
                return;
            }
            ++first;
        }
        if (first == parts.size()) return;
        const std::string_view head = parts[first];
        const std::vector<std::string_view> args(parts.begin() + static_cast<std::ptrdiff_t>(first) + 1, parts.end());
        if (head == ".db" || head == ".dw" || head == ".dl") {
            const int size = head == ".db" ? 1 : head == ".dw" ? 2 : 3;
            for (std::string_view arg : args) {
                if (!operand(arg, valueOperand(size), 0, line)) return;
            }
            return;
        }
        int64_t code = 0;
        const Opcode* op = nullptr;
        const size_t rowStart = script_.bytes.size();
        if (parseNumber(head, &code)) {
            if (code < 0 || code > 0xFF) {
                fail(line, "opcode byte " + std::string(head) + " is not a byte");
                return;
            }
            op = findByByte(code);
            if (op == nullptr) {
                rawRow(static_cast<uint8_t>(code), args, line);
                return;
            }
        } else {
            op = findByName(head);
            if (op == nullptr) {
                fail(line, "unknown opcode '" + std::string(head) + "'");
                return;
            }
        }
        if (args.size() != op->operands.size()) {
            fail(line, "'" + op->name + "' takes " + std::to_string(op->operands.size()) + " operand(s), not " +
                           std::to_string(args.size()));
            return;
        }
        script_.bytes.insert(script_.bytes.end(), op->code.begin(), op->code.end());
        size_t rowEnd = script_.bytes.size();
        for (Operand o : op->operands) rowEnd += static_cast<size_t>(operandSize(o));
        for (size_t i = 0; i < args.size(); ++i) {
            if (args[i].find(':') != std::string_view::npos) {
                fail(line, "'" + op->name + "' fixes the width of its operands");
                return;
            }
            const size_t at = script_.bytes.size();
            const size_t base = table_.branchBase == BranchBase::kNextRow    ? rowEnd
                                : table_.branchBase == BranchBase::kOperand ? at
                                                                            : rowStart;
            if (!operand(args[i], op->operands[i], base, line)) return;
        }
    }

    // A byte the table does not know: operands of 1 byte or the width given.
    void rawRow(uint8_t code, const std::vector<std::string_view>& args, int line) {
        script_.bytes.push_back(code);
        for (std::string_view arg : args) {
            int size = 1;
            const size_t colon = arg.rfind(':');
            if (colon != std::string_view::npos) {
                const std::string_view width = arg.substr(colon + 1);
                if (width != "1" && width != "2" && width != "3") {
                    fail(line, "operand width '" + std::string(width) + "' is not 1, 2 or 3");
                    return;
                }
                size = width[0] - '0';
                arg = arg.substr(0, colon);
            }
            if (!operand(arg, valueOperand(size), 0, line)) return;
        }
    }

    bool operand(std::string_view text, Operand kind, size_t base, int line) {
        const size_t at = script_.bytes.size();
        const int size = operandSize(kind);
        script_.bytes.resize(at + static_cast<size_t>(size), 0);
        int64_t value = 0;
        if (parseNumber(text, &value)) {
            if (isBranch(kind)) return fail(line, "a branch takes a label, not " + std::string(text));
            if (!fitsValue(value, size)) {
                return fail(line, "operand " + std::string(text) + " does not fit in " + std::to_string(size) +
                                      " byte(s)");
            }
            put(script_.bytes, at, value, size);
            return true;
        }
        if (!isIdentifier(text)) return fail(line, "bad operand '" + std::string(text) + "'");
        fixups_.push_back({at, kind, std::string(text), base, line});
        return true;
    }

    void resolve(const Fixup& f) {
        const auto found = script_.labels.find(f.label);
        if (found == script_.labels.end()) {
            fail(f.line, "label '" + f.label + "' is not defined");
            return;
        }
        const int size = operandSize(f.operand);
        if (isBranch(f.operand)) {
            const int64_t distance = static_cast<int64_t>(found->second) - static_cast<int64_t>(f.base);
            if (!fitsSigned(distance, size)) {
                fail(f.line, "label '" + f.label + "' is " + std::to_string(distance) + " bytes away, too far for a signed " +
                                 std::to_string(8 * size) + "-bit distance");
                return;
            }
            put(script_.bytes, f.at, distance, size);
            return;
        }
        const int64_t address = static_cast<int64_t>(origin_) + found->second;
        if (address >= (int64_t{1} << (8 * size))) {
            fail(f.line, "label '" + f.label + "' at " + std::to_string(address) + " does not fit in " +
                             std::to_string(size) + " byte(s)");
            return;
        }
        put(script_.bytes, f.at, address, size);
    }

    const OpcodeTable& table_;
    const uint32_t origin_;
    Script script_;
    std::vector<Fixup> fixups_;
};

}  // namespace detail

// Assembles source against table. A label used as a value operand gives
// origin + its offset (origin: where the interpreter finds the script's
// first byte, 0 for offsets within the script). On any fault the script
// has no bytes and error names the first fault and its line.
inline Script assemble(const OpcodeTable& table, std::string_view source, uint32_t origin = 0) {
    return detail::Assembler(table, origin).run(source);
}

}  // namespace scriptasm
