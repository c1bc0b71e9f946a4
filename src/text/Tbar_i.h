#pragma once

// A control of the text bar: the bar switches it on and off by the kind of text shown.
class Tbar_i {
public:
    virtual ~Tbar_i() = default;
    virtual void enable(bool b) = 0;
};
