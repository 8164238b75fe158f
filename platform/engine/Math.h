// Small vector and rotation types for transforms, colliders and cameras. Plain values, any thread.
#pragma once

#include <cmath>

namespace tw::engine {

struct Vec2 {
    float x = 0, y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2 a, Vec2 b) = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(Vec3 a, Vec3 b) = default;
    static float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static Vec3 Cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    float Length() const { return std::sqrt(Dot(*this, *this)); }
    Vec3 Normalized() const {
        float length = Length();
        return length > 0 ? *this * (1.0f / length) : Vec3{};
    }
    // a at t = 0, b at t = 1; t is not clamped.
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
};

// Unit quaternion; Euler angles in degrees, applied Z, then X, then Y (the usual game-engine order).
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    static Quat Identity() { return {}; }
    static Quat AngleAxis(float degrees, Vec3 axis) {
        float half = degrees * 0.5f * 3.14159265358979f / 180.0f;
        Vec3 n = axis.Normalized();
        float s = std::sin(half);
        return {n.x * s, n.y * s, n.z * s, std::cos(half)};
    }
    static Quat Euler(Vec3 degrees) {
        return AngleAxis(degrees.y, {0, 1, 0}) * AngleAxis(degrees.x, {1, 0, 0}) *
               AngleAxis(degrees.z, {0, 0, 1});
    }
    friend Quat operator*(Quat a, Quat b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    friend Vec3 operator*(Quat q, Vec3 v) {
        Vec3 u{q.x, q.y, q.z};
        Vec3 t = Vec3::Cross(u, v) * 2.0f;
        return v + t * q.w + Vec3::Cross(u, t);
    }
    Quat Inverse() const { return {-x, -y, -z, w}; }
    friend bool operator==(Quat a, Quat b) = default;

    static float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // The shorter arc from a (t = 0) to b (t = 1); t outside 0..1 goes on along the same arc.
    static Quat Slerp(Quat a, Quat b, float t);
    // The rotation whose forward axis (+z) points along `forward` and whose up axis leans towards
    // `up`; the identity for a zero forward, and a turn about x when forward is parallel to up.
    static Quat LookRotation(Vec3 forward, Vec3 up = {0, 1, 0}) {
        Vec3 f = forward.Normalized();
        if (Vec3::Dot(f, f) == 0) return {};
        Vec3 r = Vec3::Cross(up, f);
        if (Vec3::Dot(r, r) < 1e-12f) r = Vec3::Cross(Vec3{0, 0, f.y > 0 ? -1.0f : 1.0f}, f);
        r = r.Normalized();
        Vec3 u = Vec3::Cross(f, r);
        // Rotation matrix columns r, u, f to a quaternion.
        float trace = r.x + u.y + f.z;
        if (trace > 0) {
            float s = std::sqrt(trace + 1) * 2;
            return {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, s / 4};
        }
        if (r.x > u.y && r.x > f.z) {
            float s = std::sqrt(1 + r.x - u.y - f.z) * 2;
            return {s / 4, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
        }
        if (u.y > f.z) {
            float s = std::sqrt(1 + u.y - r.x - f.z) * 2;
            return {(u.x + r.y) / s, s / 4, (f.y + u.z) / s, (f.x - r.z) / s};
        }
        float s = std::sqrt(1 + f.z - r.x - u.y) * 2;
        return {(f.x + r.z) / s, (f.y + u.z) / s, s / 4, (r.y - u.x) / s};
    }
};

// The shorter arc from one rotation to another, set out once for many points along it: its angle
// and sine do not depend on t, so a turn played out over many frames works them out once.
class QuatArc {
public:
    QuatArc(Quat from, Quat to) : from(from), to(to) {
        float cosine = Quat::Dot(from, to);
        if (cosine < 0) {  // q and -q are the same rotation; go the short way
            this->to = {-to.x, -to.y, -to.z, -to.w};
            cosine = -cosine;
        }
        wide = cosine < 0.9995f;
        if (wide) {
            angle = std::acos(cosine);
            sine = std::sin(angle);
        }
    }
    Quat At(float t) const {
        float wa = 1 - t, wb = t;
        if (wide) {
            wa = std::sin((1 - t) * angle) / sine;
            wb = std::sin(t * angle) / sine;
        }
        const Quat q{from.x * wa + to.x * wb, from.y * wa + to.y * wb, from.z * wa + to.z * wb,
                     from.w * wa + to.w * wb};
        const float length = std::sqrt(Quat::Dot(q, q));
        return {q.x / length, q.y / length, q.z / length, q.w / length};
    }

private:
    Quat from, to;      // `to` on the short way's side of `from`
    bool wide = false;  // far enough apart to turn along the arc, not the straight line
    float angle = 0, sine = 0;
};

inline Quat Quat::Slerp(Quat a, Quat b, float t) { return QuatArc(a, b).At(t); }

}  // namespace tw::engine
