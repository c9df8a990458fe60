/*
 * Looks up and replaces headers in a plain list, where one ASCII case-blind name comparison serves
 * both reading and writing.
 */
#include "server/http/Exchange.h"

#include <algorithm>

namespace tw::Server {
namespace {

bool IsSameName(std::string_view a, std::string_view b) {
    // Only A to Z are folded, whatever the locale; other bytes must match exactly.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::ranges::equal(a, b, [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

std::string HeaderOf(const HttpHeaders& headers, std::string_view name) {
    const auto found =
        std::ranges::find_if(headers, [&](const auto& header) { return IsSameName(header.first, name); });
    return found == headers.end() ? std::string() : found->second;
}

void HttpResponse::SetHeader(std::string name, std::string value) {
    // Erasing comes before the move below, since the comparison still reads name; every duplicate
    // goes, and the new header lands last.
    std::erase_if(headers, [&](const auto& header) { return IsSameName(header.first, name); });
    headers.emplace_back(std::move(name), std::move(value));
}

void HttpResponse::SetContent(std::string content, std::string_view type) {
    body = std::move(content);
    SetHeader("Content-Type", std::string(type));
}

}  // namespace tw::Server
