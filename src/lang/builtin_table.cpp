// The built-in table: names by code, and the registration of handlers.
#include "lang/builtin_table.h"

#include <utility>

namespace qx::lang {

namespace {

struct BuiltinName {
    int16_t code;
    std::string_view name;
};

constexpr BuiltinName kNames[] = {
    {100, "gcd"},           {101, "ord"},           {102, "randint"},      {103, "round"},
    {104, "rand"},          {105, "match"},         {106, "backmatch"},    {107, "length"},
    {108, "pos"},           {109, "trunc"},         {120, "eq"},           {121, "equals"},
    {122, "equalr"},        {123, "equali"},        {124, "sameconstants"}, {125, "sameexpres"},
    {126, "samelinequat"},  {127, "sameinequal"},   {128, "sameintervals"}, {129, "isreduced"},
    {130, "samelinearsys"}, {131, "samepoints"},    {132, "samefactors"},  {133, "samematrix"},
    {134, "samedintegrals"}, {140, "int"},          {141, "arcsin"},       {143, "arctan"},
    {144, "cos"},           {145, "exp"},           {146, "frac"},         {147, "evaluate"},
    {148, "ln"},            {149, "pi"},            {150, "sin"},          {152, "sqrt"},
    {153, "random"},        {154, "arccos"},        {155, "tan"},          {160, "abs"},
    {161, "sqr"},           {170, "fraction"},      {171, "stl"},          {172, "makeformula"},
    {173, "present"},       {174, "convergent"},    {175, "st"},           {176, "copy"},
    {177, "nl"},            {190, "chr"},           {200, "permute"},      {201, "replace"},
    {202, "clean"},         {203, "cleanc"},        {204, "toupper"},      {205, "delete"},
    {206, "insert"},        {207, "str"},           {208, "val"},          {209, "str"},
    {210, "str"},           {211, "eject"},         {212, "separate"},     {213, "getvalue"},
    {214, "isexpanded"},    {215, "isfactored"},    {216, "isonefraction"}, {217, "isrationalized"},
    {218, "issimplestroot"}, {219, "isexact"},      {220, "sameantideriv"}, {221, "samelist"},
    {222, "samenumber"},    {223, "expect"},
};

bool in_range(int code) { return code >= BuiltinTable::kFirstCode && code <= BuiltinTable::kLastCode; }

}  // namespace

void BuiltinTable::set(int code, BuiltinHandler handler) {
    if (in_range(code)) handlers_[static_cast<std::size_t>(code - kFirstCode)] = std::move(handler);
}

const BuiltinHandler* BuiltinTable::find(int code) const {
    if (!in_range(code)) return nullptr;
    const BuiltinHandler& handler = handlers_[static_cast<std::size_t>(code - kFirstCode)];
    return handler ? &handler : nullptr;
}

std::string_view BuiltinTable::name(int code) {
    for (const BuiltinName& entry : kNames)
        if (entry.code == code) return entry.name;
    return {};
}

bool BuiltinTable::takes_no_arguments(int code) { return code == 149 || code == 153 || code == 177 || code == 211; }

}  // namespace qx::lang
