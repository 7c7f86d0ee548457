// MODEL_ID_MAP: resolves segment and point names of a body model to their ids.
#pragma once

class ANIMATED_MODEL;

// Owned by its body model and pointing back at it (not owned). Names resolve
// to the segment and point ids of the model's queries; the forwarding
// operations take 0-based frame numbers, the model's own take 1-based ones.
// Point ids from 52 up are the marker points of the capture's marker-set model
// (catalogue index + 52). The numbered reserved operations carry no behaviour
// beyond their constant results.
class MODEL_ID_MAP {
 public:
  explicit MODEL_ID_MAP(ANIMATED_MODEL* model) : m_model(model) {}
  MODEL_ID_MAP(const MODEL_ID_MAP&) = delete;
  MODEL_ID_MAP& operator=(const MODEL_ID_MAP&) = delete;
  virtual ~MODEL_ID_MAP() = default;

  virtual int GetNumericalValueId(const char* name);
  virtual bool GetNumericalValue(int id, double* out);
  // Exact, case-sensitive, first match in the segment table; 0 when absent.
  virtual int GetSegmentId(const char* name);
  virtual bool GetSegmentMatrix(int frame0, int segment, double out[16]);
  // The point table; else the marker-set point whose catalogue name equals
  // name, ASCII case ignored, as index + 52; 0 when nothing matches.
  virtual int GetPointId(const char* name);
  virtual bool GetPointPosition(int frame0, int point, double out[3]);
  virtual int GetNumModelPoints();
  virtual bool GetMarkersInModelFrame(double* out);
  virtual bool Reserved8() { return true; }
  virtual int GetMarkerModelId();
  virtual int Reserved10() { return 0; }
  virtual bool Reserved11(int) { return true; }
  virtual bool Reserved12(int) { return false; }
  // 0.0 when the model cannot tell.
  virtual double GetFramePeriod();
  // 0 when the model cannot tell.
  virtual int GetNumFrames();
  virtual bool Reserved15(int, int) { return false; }
  virtual int Reserved16(int) { return 0; }
  virtual bool Reserved17(int, int) { return false; }
  virtual bool Reserved18(int, int, int) { return false; }
  virtual int Reserved19(int) { return 0; }
  virtual int Reserved20(int) { return 0; }
  virtual bool Reserved21(int, int) { return false; }
  virtual bool Reserved22(int, int) { return false; }
  virtual bool Reserved23(int, int, int) { return false; }
  // Laterality 0 or 2.
  virtual bool IsRightHanded();

  ANIMATED_MODEL* GetModel() const { return m_model; }

 private:
  ANIMATED_MODEL* m_model;
};
