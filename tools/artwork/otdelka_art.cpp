/*
 * Supplies an empty list of otdelka pictures.
 */
#include "tools/artwork/artwork.h"

namespace artwork {

std::vector<Picture> otdelkaPictures() { return {}; }

} // namespace artwork
