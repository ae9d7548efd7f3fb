/*
 * Reads a script of named brace blocks into a tree of blocks. parse() loads a stream and
 * parseText() copies a string, each into a writable zero-terminated buffer, because the tokenizer
 * changes the text in place. Both hand it to run(), which takes the top-level names and calls
 * parseBody() for what each pair of braces holds. A bad token is put back before anything is
 * skipped, so that a brace in it is still counted.
 */
#include "data/DataScriptParser.h"
#include "data/FileStream.h"

#include "data/Stream.h"
#include "data/StripComments.h"
#include "platform/Log.h"

#include <bit>
#include <vector>

namespace lv {
namespace {

using Token = DataScriptTokenizer::Token;

// text() may be null when no token is held, and a null must not reach %s.
const char16_t* orNull(const char16_t* text) {
    return text ? text : u"(null)";
}

} // namespace

bool DataScriptParser::parse(Stream& stream) {
    uint32_t size = stream.getSize();
    // No script of the game comes near this; a larger file is refused before any memory
    // is taken for it.
    if (size > kTextFileLimit) {
        logFormat(u"DataScriptParser: '%s' is too large (%u bytes)", stream.getName().c_str(), size);
        // With the size at 0 nothing is read, and run() gets an empty text.
        size = 0;
    }
    // Whole code units only, so the zero after the last one always stays in place.
    uint32_t units = size >= 2 ? (size - 2) / 2 : 0;
    // A 10-byte stream gives 4 units and 5 elements. The zero fill also ends the text early if the
    // read comes back short.
    std::vector<char16_t> buffer(size_t(units) + 1, u'\0');
    if (units > 0) {
        stream.seek(2, 0);
        stream.read(buffer.data(), units * 2);
        if constexpr (std::endian::native == std::endian::big) {
            for (char16_t& c : buffer)
                c = char16_t((c >> 8) | (c << 8));
        }
    }
    return run(buffer.data(), stream.getName());
}

bool DataScriptParser::parseText(std::u16string_view text, std::u16string_view sourceName) {
    std::vector<char16_t> buffer(text.begin(), text.end());
    buffer.push_back(u'\0');
    return run(buffer.data(), std::u16string(sourceName));
}

bool DataScriptParser::run(char16_t* text, const std::u16string& sourceName) {
    stripComments(text);
    tokenizer_.reset(text);
    for (;;) {
        Token token = tokenizer_.next();
        if (token == Token::End)
            break;
        if (token != Token::Word) {
            logFormat(u"DataScriptParser: (%u) Unexpected token: '%s' - not a valid block name",
                      tokenizer_.line(), tokenizer_.text());
            tokenizer_.putBack();
            // A stray '{' is skipped through its matching '}', and the next block name is looked
            // for after it.
            if (!tokenizer_.skipByDepth(0)) {
                logLine(u"DataScriptParser: Can not recover from the previous error, can't parse anymore");
                break;
            }
            continue;
        }
        // Copied, since the tokenizer holds this text only until the next token is fetched.
        std::u16string name(tokenizer_.text());
        token = tokenizer_.next();
        if (token == Token::End) {
            logLine(u"DataScriptParser: unexpected end of file while looking for '{'!");
            break;
        }
        if (token != Token::OpenBrace) {
            logFormat(u"DataScriptParser: (%u) Unexpected token: '%s', '{' expected", tokenizer_.line(),
                      tokenizer_.text());
            tokenizer_.putBack();
            if (!tokenizer_.skipToOpenBrace()) {
                logFormat(u"DataScriptParser: Can not find block '%s' body, stopping parser", name.c_str());
                break;
            }
            logFormat(u"DataScriptParser: (%u) Block '%s' body found, but the text between block name and "
                      u"body skipped",
                      tokenizer_.line(), name.c_str());
        }
        if (auto block = parseBody(name))
            addBlock(std::move(name), std::move(block));
        else
            logFormat(u"DataScriptParser: '%s' - can not parse block '%s'", sourceName.c_str(), name.c_str());
    }
    // The buffer belongs to the caller and is gone soon after, so the tokenizer must not keep
    // pointing into it.
    tokenizer_.reset(nullptr);

    if (!blocks().empty()) {
        logFormat(u"DataScriptParser: '%s' parsed successfully!", sourceName.c_str());
        return true;
    }
    logFormat(u"DataScriptParser: '%s' no blocks were found!", sourceName.c_str());
    return false;
}

std::unique_ptr<DataScriptBlock> DataScriptParser::parseBody(const std::u16string& name) {
    // Nested bodies are kept on an explicit stack rather than the call stack, so a file
    // of deeply nested braces cannot exhaust it.
    struct Open {
        std::unique_ptr<DataScriptBlock> block;
        std::u16string name;
    };
    // The innermost open block is at the back. For A { x 1 B { y 2 } } the stack grows to A, B;
    // the first '}' moves B into A, and the second empties the stack and returns A.
    std::vector<Open> open;
    open.push_back({std::make_unique<DataScriptBlock>(), name});
    for (;;) {
        bool ok = true;
        Token token = tokenizer_.next();
        if (token == Token::End || token == Token::CloseBrace) {
            // The body is complete.
        } else if (token != Token::Word) {
            logFormat(u"DataScriptBlock: (%u) Unexpected token: '%s', not a valid block or field name",
                      tokenizer_.line(), tokenizer_.text());
            tokenizer_.putBack();
            // The 1 stands for this body's own '{', already consumed, so the skip ends just past
            // its '}' and the parent can read on.
            tokenizer_.skipByDepth(1);
            ok = false;
        } else {
            std::u16string entry(tokenizer_.text());
            token = tokenizer_.next();
            if (token == Token::Word || token == Token::Quoted) {
                open.back().block->setField(std::move(entry), tokenizer_.text());
                continue;
            }
            if (token == Token::OpenBrace) {
                open.push_back({std::make_unique<DataScriptBlock>(), std::move(entry)});
                continue;
            }
            logFormat(u"DataScriptBlock: (%u) Unexpected token: '%s', not a valid field value",
                      tokenizer_.line(), orNull(tokenizer_.text()));
            // The bad token may be this body's own '}', as in { name }, which the skip has to
            // count.
            tokenizer_.putBack();
            tokenizer_.skipByDepth(1);
            ok = false;
        }

        // Moved out before the pop, which would destroy the block. A faulty child is dropped
        // alone; its parent keeps what it has read so far.
        Open done = std::move(open.back());
        open.pop_back();
        if (open.empty())
            return ok ? std::move(done.block) : nullptr;
        if (ok)
            open.back().block->addBlock(std::move(done.name), std::move(done.block));
        else
            logFormat(u"DataScriptBlock: (%u) block %s, can not parse child block with name %s",
                      tokenizer_.line(), open.back().name.c_str(), done.name.c_str());
    }
}

} // namespace lv
