/*
 * Holds one process-wide lookup pointer that Tr reads on each call, then fills numbered
 * placeholders in the text it finds.
 */
#include "texts.h"

#include <atomic>

namespace {

std::atomic<TextTable> g_table{nullptr};

} // namespace

void UseTextTable(TextTable table)
{
    g_table.store(table);
}

std::string Tr(const char* source)
{
    // Loaded once, so the null check and the call use the same table.
    const TextTable table = g_table.load();
    return table ? table(source) : std::string(source);
}

std::string Tr(const char* source, std::initializer_list<std::string_view> args)
{
    return FillPlaceholders(Tr(source), args);
}

std::string FillPlaceholders(std::string_view text, std::initializer_list<std::string_view> args)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        // With two args, "%3" gives index 2, which is not below 2, so it stays as written.
        const std::size_t index = static_cast<std::size_t>(next - '1');
        if (text[i] == '%' && next >= '1' && next <= '9' && index < args.size()) {
            result += args.begin()[index];
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}
