// The DXB drawing format, one routine a record. A write that fails is fatal.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/file.h"

namespace kro {

// Also the check of the binary DXF writer.
void check_binary_write(bool written);

enum class DxbCode : std::uint8_t {
    end = 0,
    line = 1,
    quad = 11,
    seqend = 17,
    pline = 19,
    vertex = 20,
    line3d = 21,
    face3d = 22,
    layer = 129,
    number_mode = 135,
    colour = 136,
};

void dxb_code(File& file, DxbCode code);
void dxb_real(File& file, double value);
void dxb_word(File& file, std::int16_t value);

// A Point is any record with x, y and z.
template <class Point>
void dxb_pt2(File& file, const Point& p) {
    dxb_real(file, p.x);
    dxb_real(file, p.y);
}

template <class Point>
void dxb_pt3(File& file, const Point& p) {
    check_binary_write(file.put(std::array{p.x, p.y, p.z}));
}

void dxb_header(File& file);
void dxb_layer(File& file, std::string_view name);
void dxb_colour(File& file, std::int16_t number);
void dxb_pline(File& file, std::int16_t closure_flag);
void dxb_seqend(File& file);

// Writes the end record and sees the whole drawing onto the disk.
void dxb_end(File& file);

template <class Point>
void dxb_vertex(File& file, const Point& p) {
    dxb_code(file, DxbCode::vertex);
    dxb_pt2(file, p);
}

template <class Point>
void dxb_line(File& file, const Point& a, const Point& b) {
    dxb_code(file, DxbCode::line);
    for (const Point* p : {&a, &b}) dxb_pt2(file, *p);
}

template <class Point>
void dxb_quad(File& file, const Point& a, const Point& b, const Point& c, const Point& d) {
    dxb_code(file, DxbCode::quad);
    for (const Point* p : {&a, &b, &c, &d}) dxb_pt2(file, *p);
}

template <class Point>
void dxb_line3d(File& file, const Point& a, const Point& b) {
    dxb_code(file, DxbCode::line3d);
    for (const Point* p : {&a, &b}) dxb_pt3(file, *p);
}

template <class Point>
void dxb_face3d(File& file, const Point& a, const Point& b, const Point& c, const Point& d) {
    dxb_code(file, DxbCode::face3d);
    for (const Point* p : {&a, &b, &c, &d}) dxb_pt3(file, *p);
}

}  // namespace kro
