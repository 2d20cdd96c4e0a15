/*
 * Supplies an empty list of komplekt pictures.
 */
#include "tools/artwork/artwork.h"

namespace artwork {

std::vector<Picture> komplektPictures() { return {}; }

} // namespace artwork
