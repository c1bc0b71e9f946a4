/*
 * Reads and writes the fields of a catalog record in place, in one array of 144 big-endian bytes.
 * Accessors build a short-lived ByteReader or ByteWriter over m_bytes and go to a fixed offset.
 * Setters only patch, so the array never changes its length.
 */
#include "formats/CatalogRecord.h"

#include "formats/ByteReader.h"
#include "formats/ByteWriter.h"
#include "formats/ResultCodes.h"

#include <algorithm>

int CatalogRecord::decode(QByteArrayView bytes, CatalogRecord& out)
{
    out = CatalogRecord();
    ByteReader in(bytes);
    const QByteArrayView record = in.view(kSize);
    if (!in.ok())
        return ResultCodes::kDamagedFork;
    out.m_bytes = record.toByteArray();
    return 0;
}

std::uint16_t CatalogRecord::u16At(int offset) const
{
    // An offset that leaves no room for the field reads as 0; the setters below change nothing in
    // that case.
    return ByteReader(m_bytes).seek(offset).u16();
}

std::uint32_t CatalogRecord::u32At(int offset) const
{
    return ByteReader(m_bytes).seek(offset).u32();
}

std::uint64_t CatalogRecord::u64At(int offset) const
{
    return ByteReader(m_bytes).seek(offset).u64();
}

void CatalogRecord::setU16At(int offset, std::uint16_t value)
{
    ByteWriter(m_bytes).patchU16(offset, value);
}

void CatalogRecord::setU32At(int offset, std::uint32_t value)
{
    ByteWriter(m_bytes).patchU32(offset, value);
}

void CatalogRecord::setU64At(int offset, std::uint64_t value)
{
    ByteWriter(m_bytes).patchU64(offset, value);
}

void CatalogRecord::setFieldAt(int offset, QByteArrayView bytes)
{
    QByteArray field = bytes.first(std::min<qsizetype>(bytes.size(), kFinderInfoSize)).toByteArray();
    // Padded to the full 16 bytes so that a shorter value leaves nothing of the old field behind.
    field.resize(kFinderInfoSize, '\0');
    ByteWriter(m_bytes).patchBytes(offset, field);
}

std::int64_t CatalogRecord::dateAt(int offset) const
{
    ByteReader in(m_bytes);
    in.seek(offset);
    const std::uint16_t high = in.u16();
    const std::uint32_t low = in.u32();
    return (std::int64_t(high) << 32) | low;
}

void CatalogRecord::setDateAt(int offset, std::int64_t macSeconds)
{
    // Clamped so that the high part fits 16 bits. 4294967301 seconds, which is 2^32 + 5, is stored
    // as high 1, low 5 and fraction 0.
    const std::int64_t seconds = std::clamp<std::int64_t>(macSeconds, 0, kMaxDate);
    ByteWriter out(m_bytes);
    out.patchU16(offset, static_cast<std::uint16_t>(seconds >> 32));
    out.patchU32(offset + 2, static_cast<std::uint32_t>(seconds));
    out.patchU16(offset + 6, 0);
}

void CatalogRecord::setPermissions(std::uint32_t userID, std::uint32_t groupID, std::uint16_t mode)
{
    setU32At(kUserIDAt, userID);
    setU32At(kGroupIDAt, groupID);
    setU16At(kModeAt, mode);
}

void CatalogRecord::setFinderInfo(QByteArrayView info)
{
    // These 16 bytes start at 72 and cover the Finder flags at 80, so a setFinderFlags made
    // earlier is overwritten.
    setFieldAt(kFinderInfoAt, info);
}

void CatalogRecord::setExtFinderInfo(QByteArrayView info)
{
    setFieldAt(kExtFinderInfoAt, info);
}

void CatalogRecord::setDataSizes(std::uint64_t logical, std::uint64_t physical)
{
    setU64At(kDataLogicalSizeAt, logical);
    setU64At(kDataPhysicalSizeAt, physical);
}

void CatalogRecord::setRsrcSizes(std::uint64_t logical, std::uint64_t physical)
{
    setU64At(kRsrcLogicalSizeAt, logical);
    setU64At(kRsrcPhysicalSizeAt, physical);
}
