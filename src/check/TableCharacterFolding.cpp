#include "CharacterClasses.h"

namespace qingtan {

// Without ICU the table made from it folds.
FoldedForm FoldCharacter(char32_t codePoint) {
    return TableFoldCharacter(codePoint);
}

} // namespace qingtan
