// Files that begin with one header record: a REC_HDR, a VERSION_STAMP and whatever follows them.
#pragma once

#include "geometry/point.h"
#include "project/database.h"

namespace kro {

inline void zero_point(TIN_POINT& point) {
    point = {};
}

template <DbRecord Header>
void hdr16_init(Header& header) {
    header.head = {encoded_size<REC_HDR> + encoded_size<VERSION_STAMP>, 0};
    stamp_init(header.stamp);
}

template <DbRecord Header>
DbStatus hdr16_read(Header& header, File& file) {
    if (!file.seek(0) || !file.get(header)) return DbStatus::read_failed;
    return header.head.length == encoded_size<Header> ? DbStatus::ok : DbStatus::length_differs;
}

template <DbRecord Header>
DbStatus hdr16_write(Header& header, File& file) {
    header.head.length = encoded_size<Header>;
    return file.seek(0) && file.put(header) ? DbStatus::ok : DbStatus::write_failed;
}

}  // namespace kro
