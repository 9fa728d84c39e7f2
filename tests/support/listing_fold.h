// Folds a listing so that the default form and the -list form of the same
// lines compare equal: blanks dropped, ASCII letters in lower case, every
// decimal number in one form (the "%.10g" of its value), and hexadecimal
// constants without leading zeros. Whatever else differs is a change of
// tokens.
#pragma once

#include <string>

namespace fixture {

std::string FoldListing(const std::string& listing);

}  // namespace fixture
