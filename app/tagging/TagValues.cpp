/*
 * Reads a tag's six fields in TagField order.
 */
#include "app/tagging/TagValues.h"

#include "mp3/clsMP3TagData.h"

TagValues TagValues::Of(const clsMP3TagData& tag)
{
    return {{tag.Artist(), tag.Track(), tag.Album(), tag.Year(), tag.Genre(), tag.Comment()}};
}
